#pragma once
// A font map of the renderer: glyph metrics for text drawn on screen. Codes below 256 are
// looked up in a direct table, higher codes in a sorted list. This form keeps the metrics
// only (advance widths); the glyph pictures come with the font loader.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/basekit/compat/Types.h"

class CTTFMapInfo {
 public:
  static constexpr std::uint16_t INDEX_NULL = 0xFFFF;

  CTTFMapInfo() = default;
  // A font of the given line height in pixels and screen scale, without glyphs.
  CTTFMapInfo(int fontHeight, float fontScale) : m_FontHeight(fontHeight), m_FontScale(fontScale) {}
  ~CTTFMapInfo() = default;

  // Line height in pixels before scaling.
  int GetFontHeight() const { return m_FontHeight; }
  // Screen scale; the engine's line height is int(GetFontHeight() * GetFontScale()).
  float GetFontScale() const { return m_FontScale; }
  void SetFontScale(float scale) { m_FontScale = scale; }
  // Scale = height / referenceHeight when that exceeds 1, else 1.
  void UpdateFontScale(float height, float referenceHeight);

  // Frees every glyph and makes `count` fresh ones of width 0; the code tables stay.
  void SetCharacterCount(int count);
  // Maps `code` to glyph `index`; INDEX_NULL unmaps it.
  void SetCharacter(std::uint16_t index, wchar16 code);
  // The glyph of `code`; INDEX_NULL when the font has none.
  std::uint16_t GetIndex(wchar16 code) const;
  bool IsAvailable(wchar16 code) const { return GetIndex(code) != INDEX_NULL; }
  // Sets the advance of the glyph of `code`; nothing when the font has no such glyph.
  void ForceWidth(wchar16 code, std::int16_t width);
  // Advance in pixels: the glyph's width times the scale, truncated; 0 without a glyph.
  int GetFontWidth(wchar16 code) const;

 private:
  int m_FontHeight = 0;
  float m_FontScale = 1.f;
  std::vector<std::int16_t> m_Widths;
  static constexpr std::array<std::uint16_t, 256> NullTable() {
    std::array<std::uint16_t, 256> table{};
    for (std::uint16_t& entry : table) entry = INDEX_NULL;
    return table;
  }
  std::array<std::uint16_t, 256> m_Direct = NullTable();
  // (code, glyph index) for codes 256 and above, sorted by code.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> m_Wide;
};
