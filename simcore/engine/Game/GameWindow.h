#pragma once
// The game window's message codes and the headless window procedure's state. There is no
// desktop window here: the frame step delivers these messages to CGame::HandleWindowMessage
// itself, with the values Windows gives them, so the procedure's rules stay testable.
#include <cstdint>

namespace gamewindow {

constexpr std::uint32_t kCreate = 0x0001;            // WM_CREATE
constexpr std::uint32_t kDestroy = 0x0002;           // WM_DESTROY
constexpr std::uint32_t kActivate = 0x0006;          // WM_ACTIVATE
constexpr std::uint32_t kClose = 0x0010;             // WM_CLOSE
constexpr std::uint32_t kEraseBackground = 0x0014;   // WM_ERASEBKGND
constexpr std::uint32_t kMouseActivate = 0x0021;     // WM_MOUSEACTIVATE
constexpr std::uint32_t kSysKeyDown = 0x0104;        // WM_SYSKEYDOWN
constexpr std::uint32_t kSysCommand = 0x0112;        // WM_SYSCOMMAND
constexpr std::uint32_t kLButtonDown = 0x0201;       // WM_LBUTTONDOWN
constexpr std::uint32_t kLButtonUp = 0x0202;         // WM_LBUTTONUP
constexpr std::uint32_t kEnterMenuLoop = 0x0211;     // WM_ENTERMENULOOP

constexpr std::uint32_t kInactive = 0;     // WA_INACTIVE
constexpr std::uint32_t kActive = 1;       // WA_ACTIVE
constexpr std::uint32_t kClickActive = 2;  // WA_CLICKACTIVE
constexpr std::uint32_t kHitClient = 1;    // HTCLIENT
constexpr std::uint32_t kKeyMenu = 0xF100;       // SC_KEYMENU
constexpr std::uint32_t kScreenSave = 0xF140;    // SC_SCREENSAVE
constexpr std::uint32_t kMonitorPower = 0xF170;  // SC_MONITORPOWER
constexpr std::uint32_t kVkMenu = 0x12;          // VK_MENU
constexpr std::uint32_t kVkF10 = 0x79;           // VK_F10

// What the procedure answered, and whether it handed the message to default processing.
struct SResult {
  std::int64_t m_Answer = 0;
  bool m_Default = false;
};

// Where a picture of pw x ph lands in a window of ww x wh: scaled to fit, aspect kept,
// centred (full height when the window is relatively wider, else full width).
struct SRect {
  int m_X = 0;
  int m_Y = 0;
  int m_Width = 0;
  int m_Height = 0;
};
// A zero rectangle when a size is not positive.
SRect FitSplash(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

}  // namespace gamewindow
