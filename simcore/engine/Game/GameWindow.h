#pragma once
// The game window: its message codes, the splash picture and the window class. The window is
// a headless platform window (platform/win32/Window.h) whose procedure hands every message
// to CGame::HandleWindowMessage with the values Windows gives them.
#include <cstdint>
#include <string>
#include <vector>

class CGame;
struct HWND__;

namespace gamewindow {

constexpr std::uint32_t kCreate = 0x0001;            // WM_CREATE
constexpr std::uint32_t kDestroy = 0x0002;           // WM_DESTROY
constexpr std::uint32_t kSize = 0x0005;              // WM_SIZE
constexpr std::uint32_t kActivate = 0x0006;          // WM_ACTIVATE
constexpr std::uint32_t kClose = 0x0010;             // WM_CLOSE
constexpr std::uint32_t kEraseBackground = 0x0014;   // WM_ERASEBKGND
constexpr std::uint32_t kMouseActivate = 0x0021;     // WM_MOUSEACTIVATE
constexpr std::uint32_t kWindowPosChanging = 0x0046; // WM_WINDOWPOSCHANGING
constexpr std::uint32_t kKeyDown = 0x0100;           // WM_KEYDOWN
constexpr std::uint32_t kKeyUp = 0x0101;             // WM_KEYUP
constexpr std::uint32_t kSysKeyDown = 0x0104;        // WM_SYSKEYDOWN
constexpr std::uint32_t kSysCommand = 0x0112;        // WM_SYSCOMMAND
constexpr std::uint32_t kLButtonDown = 0x0201;       // WM_LBUTTONDOWN
constexpr std::uint32_t kLButtonUp = 0x0202;         // WM_LBUTTONUP
constexpr std::uint32_t kEnterMenuLoop = 0x0211;     // WM_ENTERMENULOOP

constexpr std::uint32_t kInactive = 0;     // WA_INACTIVE
constexpr std::uint32_t kActive = 1;       // WA_ACTIVE
constexpr std::uint32_t kClickActive = 2;  // WA_CLICKACTIVE
constexpr std::uint32_t kHitClient = 1;    // HTCLIENT
constexpr std::uint32_t kSizeMinimized = 1;  // SIZE_MINIMIZED
constexpr std::uint32_t kSizeMaximized = 2;  // SIZE_MAXIMIZED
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

// The live window `game` made; null when it has none (never made, or destroyed).
HWND__* FindGameWindow(const CGame* game);

// Sets the title of the window `game` made; it reaches the window at the next activation
// or deactivation. False when the game has no window.
bool SetGameWindowTitle(const CGame* game, const std::u16string& title);

// Destroys the window `game` made (it gets WM_DESTROY); nothing when it has none. For the
// game's teardown, so no window outlives its game.
void DestroyGameWindow(CGame* game);

// The engine-wide activation-pending flag: set while an activation of the game window is
// awaited; the window's activation clears it. Never fails.
void SetActivationPending(bool pending);
bool IsActivationPending();

// The window class of the game window.
constexpr const char* kWindowClassName = "halverin_game_class";
// The splash picture, in the engine's file system.
constexpr const char* kSplashFileName = "SplashScreen_pc.bmp";

// A splash picture read from a Windows bitmap file: the info header's size and the pixel
// bytes from the file's pixel offset on.
struct SSplashBitmap {
  int m_Width = 0;
  int m_Height = 0;  // negative for a top-down picture, as in the file
  std::uint16_t m_BitsPerPixel = 0;
  std::vector<std::uint8_t> m_Pixels;
};
// Reads a bitmap file's bytes: the info header at byte 14, the pixel offset as a 32-bit
// value at byte 10. False (logged with `source`) for a wrong magic, a truncated file, an
// offset outside the file or a zero size.
bool ParseSplashBitmap(const std::string& bytes, const char* source, SSplashBitmap& out);

}  // namespace gamewindow
