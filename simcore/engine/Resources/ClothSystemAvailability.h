#pragma once
// Which cloth simulations may run.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace cloth {
enum class ClothSystemAvailability : std::int32_t {
  Both = 0,
  OnlyGpuCloth = 1,
  OnlyTailor = 2,
  Disabled = 3
};
}

QE_DECLARE_ENUM_RECORD(cloth::ClothSystemAvailability);
