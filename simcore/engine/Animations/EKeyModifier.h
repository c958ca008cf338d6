#pragma once
// Keyboard modifier bits that animation triggers may require.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace Anim {
enum class EKeyModifier : std::uint8_t { None = 0, Ctrl = 1, Alt = 2, Shift = 4 };
}

QE_DECLARE_ENUM_RECORD(Anim::EKeyModifier);
