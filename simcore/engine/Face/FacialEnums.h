#pragma once
// Enumerations of the head controller: detail levels and the two kinds of facial requests.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace face {
enum class EDetail : std::int32_t {
  Disabled = 0,
  Enabled = 1,
  Minimal = 2,
  Low = 3,
  Medium = 4,
  High = 5,
  Cinematic = 6
};
namespace detail {
enum class EAnimRequest : std::int32_t { Anim = 0, Lipsync = 1 };
}
}  // namespace face

QE_DECLARE_ENUM_RECORD(face::EDetail);
QE_DECLARE_ENUM_RECORD(face::detail::EAnimRequest);
