#pragma once
// cbs::FComponent: the 32-bit component flags. A component is active when SELF_ACTIVE,
// PARENT_ENTITY_ACTIVE, IS_ALIVE and LEGACY_ACTIVE are all set (kActiveMask).
#include <cstdint>

// The reflected record of the enumeration is defined in EntityEnums.cpp.
#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace cbs::FComponent {

enum TYPE : std::uint32_t {
  SELF_ACTIVE = 0x1u,
  PARENT_ENTITY_ACTIVE = 0x2u,
  IS_ALIVE = 0x4u,
  USES_CALLS = 0x10u,
  PENDING_ACTIVATE = 0x20u,
  PENDING_DEACTIVATE = 0x40u,
  LEGACY_ACTIVE = 0x80u,
  DESTROY_FIRST = 0x100u,
  FIELDS_EXPOSED_IN_EDITOR = 0x200u,
  ACTIVATED = 0x400u,
};

inline constexpr std::uint32_t kActiveMask = SELF_ACTIVE | PARENT_ENTITY_ACTIVE | IS_ALIVE | LEGACY_ACTIVE;
// Flags of a new component.
inline constexpr std::uint32_t kInitialFlags = IS_ALIVE | LEGACY_ACTIVE;

// The reflected flag set "cbs::FComponent::TYPE", built on first call (thread-safe) and registered
// while the library is loaded.
CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>& GetRTTI();

}  // namespace cbs::FComponent
