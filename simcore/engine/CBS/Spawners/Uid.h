#pragma once
// Uid: the 64-bit identifier of reflected objects that must stay apart across saves and
// copies. INVALID (-1) marks an object without one. Least form: value and comparisons; text
// forms and generation belong to the spawning subsystem.
#include <compare>

struct Uid {
  constexpr Uid() = default;
  constexpr explicit Uid(long long value) : m_Value(value) {}

  static const Uid INVALID;

  constexpr bool IsValid() const { return m_Value != -1; }
  constexpr bool operator!() const { return m_Value == -1; }
  constexpr long long GetValue() const { return m_Value; }
  friend constexpr bool operator==(Uid a, Uid b) { return a.m_Value == b.m_Value; }
  friend constexpr auto operator<=>(Uid a, Uid b) { return a.m_Value <=> b.m_Value; }

  long long m_Value = -1;
};

inline constexpr Uid Uid::INVALID{-1};
