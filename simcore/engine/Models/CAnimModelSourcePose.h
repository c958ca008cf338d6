#pragma once
// Least form of a model's source pose: only its pose type. Documents spell the types in lower
// case ("none", "dead"); the record's entry names are "None" and "Dead".
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace MED {

class CAnimModelSourcePose {
 public:
  // None means no pose; a model never stores a pose of that type.
  enum class EPoseType : std::int32_t { None = 0, Dead = 1 };
};

}  // namespace MED

QE_DECLARE_ENUM_RECORD(MED::CAnimModelSourcePose::EPoseType);
