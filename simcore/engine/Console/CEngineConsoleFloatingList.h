#pragma once
// The pop-up list of completion candidates, owned by the console that uses it. It keeps its
// entries, the selected one, a rectangle in normalized screen coordinates and a position in
// pixels, and is drawn by its owner's render callback in the owner's list pass. This form
// draws headless: DrawRows answers what the canvas would show.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CTTFMapInfo;

class CEngineConsoleFloatingList {
 public:
  static constexpr float kMinWidth = 60.f;
  static constexpr float kMinHeight = 32.f;
  static constexpr std::uint32_t kDefaultBorderColor = 0xff0000ffu;
  static constexpr std::uint32_t kEntryColor = 0xffffffffu;

  struct SEntry {
    std::string m_Text;
    std::uint32_t m_Color = kEntryColor;
  };
  // One drawn row: an entry's text at its pixel place, or (m_Highlight) the selection's bar.
  struct SDrawRow {
    float m_X = 0.f;
    float m_Y = 0.f;
    float m_Width = 0.f;
    float m_Height = 0.f;
    std::uint32_t m_Color = 0;
    bool m_Highlight = false;
    std::string m_Text;
  };

  CEngineConsoleFloatingList() = default;
  CEngineConsoleFloatingList(const CEngineConsoleFloatingList&) = delete;
  CEngineConsoleFloatingList& operator=(const CEngineConsoleFloatingList&) = delete;

  // Sets up the inner frame's size and border colour, fits the list to its entries and hides
  // it. `font` (may be null: widths 0, line height 1) measures the entries.
  void Initialize(const CTTFMapInfo* font);
  // Rectangle in normalized screen coordinates (0..1).
  void SetRect(float left, float top, float right, float bottom);
  void GetRect(float& left, float& top, float& right, float& bottom) const;
  // Top-left corner in pixels.
  void SetPosition(float x, float y);
  float GetX() const { return m_X; }
  float GetY() const { return m_Y; }
  void SetHidden(bool hidden) { m_Hidden = hidden; }
  bool IsHidden() const { return m_Hidden; }
  bool IsVisible() const { return !m_Hidden; }
  bool HasEntries() const;
  std::size_t GetEntryCount() const;

  // Replaces the entries and selects the first; then fits the size. `font` may be null.
  void SetEntries(const std::vector<std::string>& texts, const CTTFMapInfo* font);
  // The selected entry's text; empty when the selection is outside the list.
  std::string GetSelectedText() const;
  int GetSelected() const { return m_Selected; }
  // Selection to the previous / next entry, wrapping at either end; nothing when empty.
  void SelectPrevious();
  void SelectNext();

  // Border colour from RGBA channels 0..1, packed 0xAARRGGBB.
  void SetBorderColor(float r, float g, float b, float a);
  std::uint32_t GetBorderColor() const { return m_BorderColor; }
  float GetWidth() const { return m_Width; }
  float GetHeight() const { return m_Height; }

  // The canvas: the selection's bar (its colour pulsing between the two highlight colours
  // with the millisecond clock `nowMs`) before the entries from (5, 10) down, one line apart,
  // relative to the list's position. Nothing while hidden.
  std::vector<SDrawRow> DrawRows(std::uint32_t nowMs, int lineHeight) const;
  // The highlight colour at `nowMs`.
  static std::uint32_t HighlightColor(std::uint32_t nowMs);

 private:
  void FitToEntriesLocked(const CTTFMapInfo* font);

  mutable std::recursive_mutex m_Lock;  // guards entries while fitted and drawn
  std::vector<SEntry> m_Entries;
  int m_Selected = 0;
  float m_X = 0.f;
  float m_Y = 0.f;
  float m_Width = 100.f;
  float m_Height = 100.f;
  float m_Rect[4] = {0.f, 0.f, 1.f, 1.f};
  std::uint32_t m_BorderColor = kDefaultBorderColor;
  bool m_Hidden = false;
};
