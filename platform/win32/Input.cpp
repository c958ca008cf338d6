#include "platform/win32/Input.h"

#include <atomic>

#include "platform/win32/Window.h"

namespace {

std::atomic<bool> g_InputKeyDown[256];

LPARAM InputKeyParam(const KEYBDINPUT& key, bool up) {
  std::uint32_t bits = 1u | (static_cast<std::uint32_t>(key.wScan & 0xFF) << 16);
  if (key.dwFlags & win32::kKeyEventExtendedKey) bits |= 1u << 24;
  if (g_InputKeyDown[key.wVk & 0xFF].load()) bits |= 1u << 30;  // previous state
  if (up) bits |= 1u << 31;
  return static_cast<LPARAM>(bits);
}

}  // namespace

UINT SendInput(UINT count, INPUT* inputs, int recordSize) {
  if (!inputs || recordSize != static_cast<int>(sizeof(INPUT))) return 0;
  UINT done = 0;
  for (; done < count; ++done) {
    const INPUT& in = inputs[done];
    HWND target = GetForegroundWindow();
    if (in.type == win32::kInputKeyboard) {
      const KEYBDINPUT& key = in.ki;
      const bool up = (key.dwFlags & win32::kKeyEventKeyUp) != 0;
      const int vk = key.wVk & 0xFF;
      const bool sys = vk == win32::kVkMenu || vk == win32::kVkF10 || g_InputKeyDown[win32::kVkMenu].load();
      const LPARAM lParam = InputKeyParam(key, up);
      g_InputKeyDown[vk].store(!up);
      if (target) {
        const UINT message = up ? win32::kWmKeyUp : (sys ? win32::kWmSysKeyDown : win32::kWmKeyDown);
        PostMessageA(target, message, static_cast<WPARAM>(vk), lParam);
      }
    } else if (in.type == win32::kInputMouse) {
      const LPARAM where = static_cast<LPARAM>((static_cast<std::uint32_t>(in.mi.dy & 0xFFFF) << 16) |
                                               static_cast<std::uint32_t>(in.mi.dx & 0xFFFF));
      if (target && (in.mi.dwFlags & win32::kMouseEventLeftDown)) PostMessageA(target, win32::kWmLButtonDown, 1, where);
      if (target && (in.mi.dwFlags & win32::kMouseEventLeftUp)) PostMessageA(target, win32::kWmLButtonUp, 0, where);
    } else {
      break;
    }
  }
  return done;
}

std::int16_t GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return g_InputKeyDown[virtualKey].load() ? static_cast<std::int16_t>(0x8000) : 0;
}

std::int16_t GetKeyState(int virtualKey) { return GetAsyncKeyState(virtualKey); }
