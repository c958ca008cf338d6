// The entity system's reflected enumerations: entity flags, component flags and the entity's
// activity state, registered while the library is loaded.
#include "simcore/engine/CBS/Core/EActivityState.h"
#include "simcore/engine/CBS/Core/FComponent.h"
#include "simcore/engine/CBS/Core/FEntity.h"
#include "simcore/engine/Rtti/CRTTIEnumeration.h"
#include "simcore/engine/Rtti/EnumRegistry.h"

namespace cbs {

CRTTIEnumeration<FEntity::TYPE, CRTTIFlags<rtti::EnumType>>& FEntity::GetRTTI() {
  using namespace FEntity;
  static const rtti::EnumTypeEntry kEntries[] = {
      {MARKED_FOR_SAVE, "cbs::FEntity::MARKED_FOR_SAVE", ""},
      {VISIBLE, "cbs::FEntity::VISIBLE", ""},
      {FIELDS_CHANGED, "cbs::FEntity::FIELDS_CHANGED", ""},
      {STATIC, "cbs::FEntity::STATIC", ""},
      {MARKED_FOR_RELEASE, "cbs::FEntity::MARKED_FOR_RELEASE", ""},
      {TWO_ONDESTROY_PASSES, "cbs::FEntity::TWO_ONDESTROY_PASSES", ""},
      {IS_ACTOR_IN_CINEMATIC_PLAYING_NOW, "cbs::FEntity::IS_ACTOR_IN_CINEMATIC_PLAYING_NOW", ""},
      {ROOT_ENTITY, "cbs::FEntity::ROOT_ENTITY", ""},
      {NEEDS_EXTENTS_CHANGED_BROADCAST, "cbs::FEntity::NEEDS_EXTENTS_CHANGED_BROADCAST", ""},
      {LOGIC, "cbs::FEntity::LOGIC", ""},
      {DYNAMIC_ENTITY_PART_OF_SWITCHER_VARIANT, "cbs::FEntity::DYNAMIC_ENTITY_PART_OF_SWITCHER_VARIANT", ""},
      {DYNAMIC_ENTITY_SIMULATED_BY_PHYSICS, "cbs::FEntity::DYNAMIC_ENTITY_SIMULATED_BY_PHYSICS", ""},
      {PRESERVED_ENTITY, "cbs::FEntity::PRESERVED_ENTITY", ""},
      {IS_EXTERIOR_ENTITY, "cbs::FEntity::IS_EXTERIOR_ENTITY", ""},
      {MOVED_TO_DYNAMIC_ROOT, "cbs::FEntity::MOVED_TO_DYNAMIC_ROOT", ""},
      {HAS_DYNAMIC_GUID, "cbs::FEntity::HAS_DYNAMIC_GUID", ""},
      {USE_DEFERRED_CALL, "cbs::FEntity::USE_DEFERRED_CALL", ""},
      {SPAWNED_FROM_BUNDLE, "cbs::FEntity::SPAWNED_FROM_BUNDLE", ""},
      {HAS_RENDER_COMPONENTS, "cbs::FEntity::HAS_RENDER_COMPONENTS", ""},
      {HAS_COLLISION_COMPONENTS, "cbs::FEntity::HAS_COLLISION_COMPONENTS", ""},
      {HAS_ENTITY_COMPONENTS, "cbs::FEntity::HAS_ENTITY_COMPONENTS", ""},
      {HAS_SYNC_COMPONENT, "cbs::FEntity::HAS_SYNC_COMPONENT", ""},
      {HAS_VISIBILITY_COMPONENT, "cbs::FEntity::HAS_VISIBILITY_COMPONENT", ""},
      {HAS_PROXY_COMPONENT, "cbs::FEntity::HAS_PROXY_COMPONENT", ""},
      {HAS_REPLICATION_COMPONENT, "cbs::FEntity::HAS_REPLICATION_COMPONENT", ""},
      {HAS_SPAWNER_COMPONENT, "cbs::FEntity::HAS_SPAWNER_COMPONENT", ""},
      {HAS_CONTROL_COMPONENT, "cbs::FEntity::HAS_CONTROL_COMPONENT", ""},
      {HAS_DYNAMIC_PARENT, "cbs::FEntity::HAS_DYNAMIC_PARENT", ""},
      {IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, "cbs::FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT", ""},
      {HAS_PHYSICS_COMPONENT, "cbs::FEntity::HAS_PHYSICS_COMPONENT", ""},
      {HAS_ROOT_HIERARCHY_COMPONENT, "cbs::FEntity::HAS_ROOT_HIERARCHY_COMPONENT", ""},
      {HAS_MESH_PART_CLOTH_SET_COMPONENT, "cbs::FEntity::HAS_MESH_PART_CLOTH_SET_COMPONENT", ""},
      {HAS_RELEVANCE_COMPONENT, "cbs::FEntity::HAS_RELEVANCE_COMPONENT", ""},
  };
  using Record = CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>;
  static Record record = rtti::MakeEnumRecord<Record>("cbs::FEntity::TYPE", kEntries);
  return record;
}

CRTTIEnumeration<FComponent::TYPE, CRTTIFlags<rtti::EnumType>>& FComponent::GetRTTI() {
  using namespace FComponent;
  static const rtti::EnumTypeEntry kEntries[] = {
      {SELF_ACTIVE, "cbs::FComponent::SELF_ACTIVE", ""},
      {PARENT_ENTITY_ACTIVE, "cbs::FComponent::PARENT_ENTITY_ACTIVE", ""},
      {IS_ALIVE, "cbs::FComponent::IS_ALIVE", ""},
      {USES_CALLS, "cbs::FComponent::USES_CALLS", ""},
      {PENDING_ACTIVATE, "cbs::FComponent::PENDING_ACTIVATE", ""},
      {PENDING_DEACTIVATE, "cbs::FComponent::PENDING_DEACTIVATE", ""},
      {LEGACY_ACTIVE, "cbs::FComponent::LEGACY_ACTIVE", ""},
      {DESTROY_FIRST, "cbs::FComponent::DESTROY_FIRST", ""},
      {FIELDS_EXPOSED_IN_EDITOR, "cbs::FComponent::FIELDS_EXPOSED_IN_EDITOR", ""},
      {ACTIVATED, "cbs::FComponent::ACTIVATED", ""},
  };
  using Record = CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>;
  static Record record = rtti::MakeEnumRecord<Record>("cbs::FComponent::TYPE", kEntries);
  return record;
}

CRTTIEnumeration<EActivityState::TYPE, CRTTIEnum<rtti::EnumType>>& EActivityState::GetRTTI() {
  using namespace EActivityState;
  static const rtti::EnumTypeEntry kEntries[] = {
      {Initial, "cbs::EActivityState::Initial", ""},
      {PreCreated, "cbs::EActivityState::PreCreated", ""},
      {ResolvedHierarchy, "cbs::EActivityState::ResolvedHierarchy", ""},
      {PersistentStorageApplied, "cbs::EActivityState::PersistentStorageApplied", ""},
      {Created, "cbs::EActivityState::Created", ""},
      {PostCreated, "cbs::EActivityState::PostCreated", ""},
      {Initialized, "cbs::EActivityState::Initialized", ""},
      {Destroying, "cbs::EActivityState::Destroying", ""},
      {Destroyed, "cbs::EActivityState::Destroyed", ""},
  };
  using Record = CRTTIEnumeration<TYPE, CRTTIEnum<rtti::EnumType>>;
  static Record record = rtti::MakeEnumRecord<Record>("cbs::EActivityState::TYPE", kEntries);
  return record;
}

namespace {

// Bound to their names while the library is loaded.
const rtti::ScopedEnumRegistration g_FEntityRegistration(&FEntity::GetRTTI());
const rtti::ScopedEnumRegistration g_FComponentRegistration(&FComponent::GetRTTI());
const rtti::ScopedEnumRegistration g_EActivityStateRegistration(&EActivityState::GetRTTI());

}  // namespace

}  // namespace cbs
