#pragma once
// PresetId: one preset choice per preset group of a class, packed in a signed 64-bit number;
// 0 means no preset is chosen. Only the value travels here; encoding and decoding belong to
// the class presets.
#include <cstdint>

struct PresetId {
  long long m_Id = 0;

  constexpr PresetId() = default;
  constexpr explicit PresetId(long long id) : m_Id(id) {}
  constexpr bool IsNone() const { return m_Id == 0; }
  friend constexpr bool operator==(PresetId a, PresetId b) { return a.m_Id == b.m_Id; }
};
