#pragma once
// CEngineConsolePanel: the base of the console's full-screen debug panels. A subsystem
// derives one, builds its controls in BuildGUI and adds it to the console; one panel at a
// time is active, sized to the console's rows and fed mouse input and a tick. The console
// never owns a panel.
#include <cstdint>

class CEngineConsole;

class CEngineConsolePanel {
 public:
  CEngineConsolePanel() = default;
  virtual ~CEngineConsolePanel() = default;
  CEngineConsolePanel(const CEngineConsolePanel&) = delete;
  CEngineConsolePanel& operator=(const CEngineConsolePanel&) = delete;

  virtual void OnFrameUpdate(unsigned long /*milliseconds*/) {}
  virtual void EnableCursor(bool on) { m_CursorEnabled = on; }
  virtual const char* GetName() const = 0;
  virtual void MouseEvent(float /*x*/, float /*y*/, std::uint16_t buttons) { m_Buttons = buttons; }
  // Applies the rows to restore (or 18 rows the first time) and marks the panel shown.
  virtual void OnShow();
  virtual void OnHide() { m_Shown = false; }
  // Builds the controls again and sizes the panel to them.
  virtual void Rebuild();
  virtual void BuildGUI() {}

  // Stores the console rows to apply when shown; applies them now when shown.
  void SetConsoleRows(std::int32_t rows);
  // Panel size from the rows and the console width; with `relayout`, a changed console
  // width rebuilds the panel.
  void SetPanelRows(std::uint32_t rows, bool relayout);

  // Set by the console that holds the panel; null when none does.
  void SetConsole(CEngineConsole* console) { m_Console = console; }
  CEngineConsole* GetConsole() const { return m_Console; }
  bool IsShown() const { return m_Shown; }
  bool IsCursorEnabled() const { return m_CursorEnabled; }
  std::int32_t GetRowsToRestore() const { return m_RowsToRestore; }
  void SetRowsToRestore(std::int32_t rows) { m_RowsToRestore = rows; }
  std::uint32_t GetPanelRows() const { return m_PanelRows; }
  std::int32_t GetLaidOutWidth() const { return m_LaidOutWidth; }
  float GetWidth() const { return m_Width; }
  float GetHeight() const { return m_Height; }
  void ResetScale() { m_ScaleX = m_ScaleY = 1.0f; }
  float GetScaleX() const { return m_ScaleX; }

 protected:
  // Height of the built controls in pixels; 0 for a panel without controls.
  virtual float GetContentHeight() const { return 0.f; }

 private:
  CEngineConsole* m_Console = nullptr;
  float m_Width = 0.f;
  float m_Height = 0.f;
  float m_CursorX = 0.f;
  float m_CursorY = 0.f;
  bool m_CursorEnabled = true;
  float m_ScaleX = 1.0f;
  float m_ScaleY = 1.0f;
  std::uint32_t m_PanelRows = 0;
  std::int32_t m_LaidOutWidth = 0;
  std::uint16_t m_Buttons = 0;
  std::int32_t m_RowsToRestore = -1;
  bool m_Shown = false;
};
