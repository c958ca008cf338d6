#pragma once
// Least form of the automatic LOD generation settings: only the generation algorithm.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

struct SSimplygonAutoLodGenerationSettings {
  enum class ESimplygonGenerationType : std::int32_t {
    REDUCE = 0,
    REMESH_REDUCE = 1,
    IMPOSTOR = 2
  };
};

QE_DECLARE_ENUM_RECORD(SSimplygonAutoLodGenerationSettings::ESimplygonGenerationType);
