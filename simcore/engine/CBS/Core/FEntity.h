#pragma once
// cbs::FEntity: the 64-bit entity flags. Values are stored in files and replicated state,
// so they never change. Bits 18..31 and 47..63 are unused.
#include <cstdint>

// The reflected record of the enumeration is defined in EntityEnums.cpp.
#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace cbs::FEntity {

enum TYPE : std::uint64_t {
  MARKED_FOR_SAVE = 0x1ull,
  VISIBLE = 0x2ull,
  FIELDS_CHANGED = 0x4ull,
  STATIC = 0x8ull,
  MARKED_FOR_RELEASE = 0x10ull,
  TWO_ONDESTROY_PASSES = 0x20ull,
  IS_ACTOR_IN_CINEMATIC_PLAYING_NOW = 0x40ull,
  ROOT_ENTITY = 0x80ull,
  NEEDS_EXTENTS_CHANGED_BROADCAST = 0x100ull,
  LOGIC = 0x200ull,
  DYNAMIC_ENTITY_PART_OF_SWITCHER_VARIANT = 0x400ull,
  DYNAMIC_ENTITY_SIMULATED_BY_PHYSICS = 0x800ull,
  PRESERVED_ENTITY = 0x1000ull,
  IS_EXTERIOR_ENTITY = 0x2000ull,
  MOVED_TO_DYNAMIC_ROOT = 0x4000ull,
  HAS_DYNAMIC_GUID = 0x8000ull,
  USE_DEFERRED_CALL = 0x10000ull,
  SPAWNED_FROM_BUNDLE = 0x20000ull,
  HAS_RENDER_COMPONENTS = 0x100000000ull,
  HAS_COLLISION_COMPONENTS = 0x200000000ull,
  HAS_ENTITY_COMPONENTS = 0x400000000ull,
  HAS_SYNC_COMPONENT = 0x800000000ull,
  HAS_VISIBILITY_COMPONENT = 0x1000000000ull,
  HAS_PROXY_COMPONENT = 0x2000000000ull,
  HAS_REPLICATION_COMPONENT = 0x4000000000ull,
  HAS_SPAWNER_COMPONENT = 0x8000000000ull,
  HAS_CONTROL_COMPONENT = 0x10000000000ull,
  HAS_DYNAMIC_PARENT = 0x20000000000ull,
  IS_AUTOMATIC_WRAPPER_FOR_GOBJECT = 0x40000000000ull,
  HAS_PHYSICS_COMPONENT = 0x80000000000ull,
  HAS_ROOT_HIERARCHY_COMPONENT = 0x100000000000ull,
  HAS_MESH_PART_CLOTH_SET_COMPONENT = 0x200000000000ull,
  HAS_RELEVANCE_COMPONENT = 0x400000000000ull,
};

// The reflected flag set "cbs::FEntity::TYPE", built on first call (thread-safe) and registered
// while the library is loaded.
CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>& GetRTTI();

}  // namespace cbs::FEntity
