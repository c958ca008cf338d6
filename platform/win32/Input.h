#pragma once
// Synthesized keyboard and mouse input: SendInput posts the key and button messages a real
// desktop would deliver to the foreground window, and keeps the key states GetAsyncKeyState
// answers. Headless hosts and tests drive a game window through it.
#include <cstdint>

#include "platform/win32/Types.h"

namespace win32 {
constexpr DWORD kInputMouse = 0;
constexpr DWORD kInputKeyboard = 1;
constexpr DWORD kKeyEventExtendedKey = 0x0001;
constexpr DWORD kKeyEventKeyUp = 0x0002;
constexpr DWORD kMouseEventLeftDown = 0x0002;
constexpr DWORD kMouseEventLeftUp = 0x0004;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;
constexpr int kVkF10 = 0x79;
}  // namespace win32

struct KEYBDINPUT {
  WORD wVk;
  WORD wScan;
  DWORD dwFlags;
  DWORD time;
  std::uintptr_t dwExtraInfo;
};

// dx, dy: the client position of the click in the foreground window.
struct MOUSEINPUT {
  LONG dx;
  LONG dy;
  DWORD mouseData;
  DWORD dwFlags;
  DWORD time;
  std::uintptr_t dwExtraInfo;
};

struct INPUT {
  DWORD type;
  union {
    MOUSEINPUT mi;
    KEYBDINPUT ki;
  };
};

// Posts each record's messages to the foreground window: keys as WM_KEYDOWN / WM_KEYUP
// (WM_SYSKEYDOWN for Alt, F10 and keys pressed while Alt is held) with the scan code in bits
// 16-23 and the extended flag in bit 24; left button presses as WM_LBUTTONDOWN / WM_LBUTTONUP.
// Answers the number of records taken: 0 for a wrong record size or a null array; a record of
// another type stops the run. Key states change even without a foreground window.
UINT SendInput(UINT count, INPUT* inputs, int recordSize);
// Bit 15 set while the virtual key is down; 0 for codes outside 0..255.
std::int16_t GetAsyncKeyState(int virtualKey);
std::int16_t GetKeyState(int virtualKey);
