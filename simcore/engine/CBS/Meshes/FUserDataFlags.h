#pragma once
// Per-mesh user data bits.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace mesh {
enum class FUserDataFlags : std::uint32_t {
  None = 0,
  SkinColor0 = 1,
  SkinColor1 = 2,
  Setter = 4,
  SkinChange = 8
};
}

QE_DECLARE_ENUM_RECORD(mesh::FUserDataFlags);
