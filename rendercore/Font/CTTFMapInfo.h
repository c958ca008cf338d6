#pragma once
// A font map of the renderer: glyph metrics for text drawn on screen.

class CTTFMapInfo {
 public:
  // A font of the given line height in pixels and screen scale.
  CTTFMapInfo(int fontHeight, float fontScale) : m_FontHeight(fontHeight), m_FontScale(fontScale) {}
  ~CTTFMapInfo() = default;

  // Line height in pixels before scaling.
  int GetFontHeight() const { return m_FontHeight; }
  // Screen scale; the engine's line height is int(GetFontHeight() * GetFontScale()).
  float GetFontScale() const { return m_FontScale; }

 private:
  int m_FontHeight;
  float m_FontScale;
};
