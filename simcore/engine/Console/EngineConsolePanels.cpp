// The console's panel list and the panel base.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "rendercore/Font/CTTFMapInfo.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePanel.h"

namespace {

// Milliseconds since an arbitrary start, as the system tick count gives them.
unsigned long PanelTickCount() {
  return static_cast<unsigned long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

int CEngineConsole::GetLineHeight() const {
  CTTFMapInfo* font = GetFont();
  if (!font) return 1;
  return static_cast<int>(static_cast<float>(font->GetFontHeight()) * font->GetFontScale());
}

void CEngineConsole::AddPanel(CEngineConsolePanel* panel) {
  if (!panel) return;
  panel->SetConsole(this);
  panel->SetConsoleRows(static_cast<std::int32_t>(m_Rows));
  m_Panels.push_back(panel);
}

void CEngineConsole::InsertPanel(CEngineConsolePanel* panel, const char* name) {
  if (!panel) return;
  panel->SetConsole(this);
  panel->SetConsoleRows(static_cast<std::int32_t>(m_Rows));
  const auto at = std::find_if(m_Panels.begin(), m_Panels.end(), [name](CEngineConsolePanel* p) {
    return name && std::strcmp(p->GetName(), name) == 0;
  });
  m_Panels.insert(at, panel);
}

void CEngineConsole::RemovePanel(CEngineConsolePanel* panel) {
  if (panel && panel == m_ActivePanel) {
    const auto it = std::find(m_Panels.begin(), m_Panels.end(), panel);
    const auto next = it == m_Panels.end() ? m_Panels.end() : it + 1;
    ActivatePanel(next == m_Panels.end() ? static_cast<int>(m_Panels.size())
                                         : static_cast<int>(next - m_Panels.begin()));
  }
  for (std::size_t i = 0; i < m_Panels.size();) {
    if (m_Panels[i] == panel) {
      m_Panels[i] = m_Panels.back();
      m_Panels.pop_back();
    } else {
      ++i;
    }
  }
  if (panel && panel->GetConsole() == this) panel->SetConsole(nullptr);
}

void CEngineConsole::ActivatePanel(int index) {
  const bool inList = index >= 0 && index < static_cast<int>(m_Panels.size());
  CEngineConsolePanel* next = inList ? m_Panels[static_cast<std::size_t>(index)] : nullptr;
  if (inList && next == m_ActivePanel) return;
  if (!inList && !m_ActivePanel) return;
  if (m_ActivePanel) m_ActivePanel->OnHide();
  m_ActivePanel = next;
  if (m_ActivePanel) {
    m_ActivePanel->OnShow();
    m_ActivePanel->SetPanelRows(m_Rows, true);
  }
}

void CEngineConsole::FrameUpdate() {
  if (m_ActivePanel) m_ActivePanel->OnFrameUpdate(PanelTickCount());
}

void CEngineConsole::MouseInput(int axis, float amount, std::uint16_t buttons) {
  if (m_Closed || !m_ActivePanel) return;
  const float s = static_cast<float>(m_ActivePanel->GetLaidOutWidth());
  // A panel never laid out has no width to shape by (the curve would divide by zero).
  if ((axis == 0 || axis == 1) && s > 0.f) {
    const float sign = amount < 0.f ? -1.f : 1.f;
    amount = sign * std::pow(std::fabs(amount) / s, 1.4f) * s * 10.f;
  }
  m_ActivePanel->MouseEvent(axis == 0 ? amount : 0.f, axis == 1 ? amount : 0.f, buttons);
}

void CEngineConsole::RefreshActivePanel() {
  if (!m_ActivePanel) return;
  m_ActivePanel->ResetScale();
  m_ActivePanel->SetPanelRows(m_ActivePanel->GetPanelRows(), true);
}

void CEngineConsolePanel::OnShow() {
  if (m_Console) {
    if (m_RowsToRestore == -1 && m_Console->GetFont())
      m_Console->SetRows(CEngineConsole::kDefaultRows);
    else if (m_RowsToRestore >= 0)
      m_Console->SetRows(static_cast<std::uint32_t>(m_RowsToRestore));
  }
  m_Shown = true;
}

void CEngineConsolePanel::SetConsoleRows(std::int32_t rows) {
  m_RowsToRestore = rows;
  if (m_Shown && m_Console && rows >= 0) m_Console->SetRows(static_cast<std::uint32_t>(rows));
}

void CEngineConsolePanel::SetPanelRows(std::uint32_t rows, bool relayout) {
  m_PanelRows = rows;
  const std::int32_t consoleWidth = m_Console ? m_Console->GetWidth() : 0;
  const int lineHeight = m_Console ? m_Console->GetLineHeight() : 1;
  m_Width = static_cast<float>(consoleWidth);
  m_Height = static_cast<float>(rows) * static_cast<float>(lineHeight);
  if (relayout && consoleWidth != m_LaidOutWidth) {
    m_LaidOutWidth = consoleWidth;
    Rebuild();
  }
}

void CEngineConsolePanel::Rebuild() {
  BuildGUI();
  const int lineHeight = m_Console ? m_Console->GetLineHeight() : 1;
  const auto rows = static_cast<std::uint32_t>(std::ceil(GetContentHeight() / static_cast<float>(lineHeight)));
  SetPanelRows(rows, true);
  m_RowsToRestore = static_cast<std::int32_t>(rows) + 1;
  if (m_Shown && m_Console) m_Console->SetRows(rows + 1);
}
