#pragma once
// Least form of the facial expression state helper: only the state of a preset.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace face {

class FacialExpressionStateHelper {
 public:
  enum class EPresetState : std::int32_t {
    Disabled = 0,
    PendingStart = 1,
    PendingStop = 2,
    Playing = 3
  };
};

}  // namespace face

QE_DECLARE_ENUM_RECORD(face::FacialExpressionStateHelper::EPresetState);
