#pragma once
// The network reference to a reflected object: a 12-byte network id and an index within
// the referenced object (INVALID_IDX when none).
#include <array>
#include <cstdint>

struct SRttiNetPointer {
  using Id = std::array<unsigned char, 12>;
  static constexpr std::uint8_t INVALID_IDX = 255;
  // Twelve bytes of 0xFF; constant, so objects built during static initialisation see it.
  static constexpr Id INVALID_ID = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

  SRttiNetPointer() : m_Id(INVALID_ID), m_Idx(INVALID_IDX) {}
  explicit SRttiNetPointer(const Id& id) : m_Id(id), m_Idx(INVALID_IDX) {}
  SRttiNetPointer(const Id& id, std::uint8_t idx) : m_Id(id), m_Idx(idx) {}
  SRttiNetPointer(const SRttiNetPointer&) = default;
  SRttiNetPointer& operator=(const SRttiNetPointer&) = default;
  SRttiNetPointer& operator=(SRttiNetPointer&&) = default;

  // True when any id byte differs from INVALID_ID; the index is not looked at.
  bool is_valid() const { return m_Id != INVALID_ID; }

  Id m_Id;
  std::uint8_t m_Idx;
};
