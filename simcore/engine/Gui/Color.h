#pragma once
// gui::Color: a GUI colour: four float channels and, optionally, the handle of a named
// colour of the colour library (-1 for none), whose current RGBA then stands for it.
#include <cstdint>

#include "platform/basekit/kvl/string.h"

namespace gui {

struct Color {
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  // Eight upper-case hex digits R, G, B, A: each channel times 255, truncated and clamped to
  // 0..255 (not-a-number reads as 0).
  kvl::string_base<char> ToHexString() const;

  friend bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a && x.m_Handle == y.m_Handle;
  }

  static const Color WHITE;

  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  std::int32_t m_Handle = -1;
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace gui
