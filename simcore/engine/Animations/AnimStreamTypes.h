#pragma once
// The replication streams of an animator: global streams and per-unit streams, in value order.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace Anim {
enum class EGlobalStreamType : std::uint8_t { Header = 0, Variables = 1, Generators = 2 };
enum class EUnitStreamType : std::uint8_t { Hierarchy = 0, NodeState = 1, SyncState = 2 };
}  // namespace Anim

QE_DECLARE_ENUM_RECORD(Anim::EGlobalStreamType);
QE_DECLARE_ENUM_RECORD(Anim::EUnitStreamType);
