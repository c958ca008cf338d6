#pragma once
// Least form of the auto LOD component: only its enumerations, stored in one byte each.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

class CoAutoLod {
 public:
  enum class EGeneratorType : std::uint8_t { SIMPLYGON = 0 };
  // Which LOD a nested LOD spawner keeps.
  enum class ELodSpawnerPolicy : std::int8_t { MOST_DETAILED = 0, LEAST_DETAILED = 1 };
};

QE_DECLARE_ENUM_RECORD(CoAutoLod::EGeneratorType);
QE_DECLARE_ENUM_RECORD(CoAutoLod::ELodSpawnerPolicy);
