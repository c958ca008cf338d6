#pragma once
// cbs::EActivityState: an entity's creation and destruction state. It only moves forward:
// one step per creation phase, then Destroying and Destroyed from any state.
#include <cstdint>

// The reflected record of the enumeration is defined in EntityEnums.cpp.
#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace cbs::EActivityState {

enum TYPE : std::uint8_t {
  Initial = 0,
  PreCreated = 1,
  ResolvedHierarchy = 2,
  PersistentStorageApplied = 3,
  Created = 4,
  PostCreated = 5,
  Initialized = 6,
  Destroying = 7,
  Destroyed = 8,
};

// The reflected enumeration "cbs::EActivityState::TYPE", built on first call (thread-safe) and registered
// while the library is loaded.
CRTTIEnumeration<TYPE, CRTTIEnum<rtti::EnumType>>& GetRTTI();

}  // namespace cbs::EActivityState
