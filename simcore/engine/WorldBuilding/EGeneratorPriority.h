#pragma once
// Priority of a world-building generator.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace WorldBuilding {
enum class EGeneratorPriority : std::uint8_t { Default = 0, Override = 1 };
}

QE_DECLARE_ENUM_RECORD(WorldBuilding::EGeneratorPriority);
