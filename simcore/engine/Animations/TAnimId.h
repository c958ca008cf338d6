#pragma once
// TAnimId: the id of an animation inside a sequence bank; INVALID when none.
#include <cstdint>

struct TAnimId {
  std::uint32_t m_Value = 0xFFFFFFFFu;

  static const TAnimId INVALID;
  constexpr bool IsValid() const { return m_Value != 0xFFFFFFFFu; }
  constexpr bool operator==(const TAnimId& o) const { return m_Value == o.m_Value; }
  constexpr bool operator!=(const TAnimId& o) const { return m_Value != o.m_Value; }
  constexpr bool operator<(const TAnimId& o) const { return m_Value < o.m_Value; }
};

inline constexpr TAnimId TAnimId::INVALID{};
