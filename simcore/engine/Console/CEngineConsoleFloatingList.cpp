#include "simcore/engine/Console/CEngineConsoleFloatingList.h"

#include <algorithm>
#include <cmath>

#include "rendercore/Font/CTTFMapInfo.h"

namespace {

std::uint32_t FloatingPackChannel(float v) {
  const float c = std::clamp(v, 0.f, 1.f) * 255.f;
  return static_cast<std::uint32_t>(c) & 0xffu;
}

int FloatingTextWidth(const CTTFMapInfo* font, const std::string& text) {
  if (!font) return 0;
  int width = 0;
  for (char c : text) width += font->GetFontWidth(static_cast<wchar16>(static_cast<unsigned char>(c)));
  return width;
}

int FloatingLineHeight(const CTTFMapInfo* font) {
  if (!font) return 1;
  const int height = static_cast<int>(static_cast<float>(font->GetFontHeight()) * font->GetFontScale());
  return height > 0 ? height : 1;
}

}  // namespace

void CEngineConsoleFloatingList::Initialize(const CTTFMapInfo* font) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Width = std::max(m_Width, kMinWidth);
  m_Height = std::max(m_Height, kMinHeight);
  m_BorderColor = kDefaultBorderColor;
  FitToEntriesLocked(font);
  m_Hidden = true;
}

void CEngineConsoleFloatingList::SetRect(float left, float top, float right, float bottom) {
  m_Rect[0] = left;
  m_Rect[1] = top;
  m_Rect[2] = right;
  m_Rect[3] = bottom;
}

void CEngineConsoleFloatingList::GetRect(float& left, float& top, float& right, float& bottom) const {
  left = m_Rect[0];
  top = m_Rect[1];
  right = m_Rect[2];
  bottom = m_Rect[3];
}

void CEngineConsoleFloatingList::SetPosition(float x, float y) {
  m_X = x;
  m_Y = y;
}

bool CEngineConsoleFloatingList::HasEntries() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return !m_Entries.empty();
}

std::size_t CEngineConsoleFloatingList::GetEntryCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_Entries.size();
}

void CEngineConsoleFloatingList::SetEntries(const std::vector<std::string>& texts, const CTTFMapInfo* font) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Entries.clear();
  for (const std::string& text : texts) m_Entries.push_back(SEntry{text, kEntryColor});
  m_Selected = 0;
  FitToEntriesLocked(font);
}

std::string CEngineConsoleFloatingList::GetSelectedText() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Selected < 0 || m_Selected >= static_cast<int>(m_Entries.size())) return std::string();
  return m_Entries[static_cast<std::size_t>(m_Selected)].m_Text;
}

void CEngineConsoleFloatingList::SelectPrevious() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const int n = static_cast<int>(m_Entries.size());
  if (n == 0) return;
  m_Selected = m_Selected <= 0 || m_Selected > n ? n - 1 : m_Selected - 1;
}

void CEngineConsoleFloatingList::SelectNext() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const int n = static_cast<int>(m_Entries.size());
  if (n == 0) return;
  m_Selected = m_Selected < 0 || m_Selected >= n - 1 ? 0 : m_Selected + 1;
}

void CEngineConsoleFloatingList::SetBorderColor(float r, float g, float b, float a) {
  m_BorderColor = (FloatingPackChannel(a) << 24) | (FloatingPackChannel(r) << 16) | (FloatingPackChannel(g) << 8) |
                  FloatingPackChannel(b);
}

void CEngineConsoleFloatingList::FitToEntriesLocked(const CTTFMapInfo* font) {
  float width = 0.f;
  float height = 0.f;
  const int lineHeight = FloatingLineHeight(font);
  for (const SEntry& entry : m_Entries) {
    width = std::max(width, static_cast<float>(FloatingTextWidth(font, entry.m_Text)));
    height += static_cast<float>(lineHeight);
  }
  m_Width = std::max(width + 10.f, kMinWidth);
  m_Height = std::max(height + 20.f, kMinHeight);
}

std::uint32_t CEngineConsoleFloatingList::HighlightColor(std::uint32_t nowMs) {
  constexpr float kFirst[4] = {1.f, 1.f, 1.f, 0.4f};
  constexpr float kSecond[4] = {1.f, 1.f, 1.f, 0.6f};
  constexpr double kPeriodSeconds = 1.5;
  constexpr double kTwoPi = 6.283185307179586;
  const float l = static_cast<float>(std::sin(static_cast<double>(nowMs) * 0.001 / kPeriodSeconds * kTwoPi));
  float mixed[4];
  for (int i = 0; i < 4; ++i) mixed[i] = kSecond[i] * l + kFirst[i] * (1.f - l);
  return (FloatingPackChannel(mixed[3]) << 24) | (FloatingPackChannel(mixed[0]) << 16) |
         (FloatingPackChannel(mixed[1]) << 8) | FloatingPackChannel(mixed[2]);
}

std::vector<CEngineConsoleFloatingList::SDrawRow> CEngineConsoleFloatingList::DrawRows(std::uint32_t nowMs,
                                                                                       int lineHeight) const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  std::vector<SDrawRow> rows;
  if (m_Hidden) return rows;
  const float line = static_cast<float>(lineHeight > 0 ? lineHeight : 1);
  for (std::size_t i = 0; i < m_Entries.size(); ++i) {
    const float y = m_Y + 10.f + line * static_cast<float>(i);
    if (static_cast<int>(i) == m_Selected) {
      SDrawRow bar;
      bar.m_X = m_X + 5.f;
      bar.m_Y = y;
      bar.m_Width = m_Width - 10.f;
      bar.m_Height = line;
      bar.m_Color = HighlightColor(nowMs);
      bar.m_Highlight = true;
      rows.push_back(bar);
    }
    SDrawRow text;
    text.m_X = m_X + 5.f;
    text.m_Y = y;
    text.m_Height = line;
    text.m_Color = m_Entries[i].m_Color;
    text.m_Text = m_Entries[i].m_Text;
    rows.push_back(text);
  }
  return rows;
}
