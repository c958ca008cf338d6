#include "rendercore/Font/CTTFMapInfo.h"

#include <algorithm>

void CTTFMapInfo::UpdateFontScale(float height, float referenceHeight) {
  const float scale = referenceHeight != 0.f ? height / referenceHeight : 0.f;
  m_FontScale = scale > 1.f ? scale : 1.f;
}

void CTTFMapInfo::SetCharacterCount(int count) { m_Widths.assign(count > 0 ? static_cast<std::size_t>(count) : 0, 0); }

void CTTFMapInfo::SetCharacter(std::uint16_t index, wchar16 code) {
  const std::uint16_t c = static_cast<std::uint16_t>(code);
  if (c < 256) {
    m_Direct[c] = index;
    return;
  }
  auto it = std::lower_bound(m_Wide.begin(), m_Wide.end(), c,
                             [](const std::pair<std::uint16_t, std::uint16_t>& e, std::uint16_t v) { return e.first < v; });
  const bool present = it != m_Wide.end() && it->first == c;
  if (index == INDEX_NULL) {
    if (present) m_Wide.erase(it);
  } else if (present) {
    it->second = index;
  } else {
    m_Wide.insert(it, {c, index});
  }
}

std::uint16_t CTTFMapInfo::GetIndex(wchar16 code) const {
  const std::uint16_t c = static_cast<std::uint16_t>(code);
  if (c < 256) return m_Direct[c];
  auto it = std::lower_bound(m_Wide.begin(), m_Wide.end(), c,
                             [](const std::pair<std::uint16_t, std::uint16_t>& e, std::uint16_t v) { return e.first < v; });
  return it != m_Wide.end() && it->first == c ? it->second : INDEX_NULL;
}

void CTTFMapInfo::ForceWidth(wchar16 code, std::int16_t width) {
  const std::uint16_t index = GetIndex(code);
  if (index < m_Widths.size()) m_Widths[index] = width;
}

int CTTFMapInfo::GetFontWidth(wchar16 code) const {
  const std::uint16_t index = GetIndex(code);
  if (index >= m_Widths.size()) return 0;
  return static_cast<int>(static_cast<float>(m_Widths[index]) * m_FontScale);
}
