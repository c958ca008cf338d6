#pragma once
// Least form of the input manager the game window talks to: the window-focused flags, device
// acquisition, the Control keys' state, and a keyboard that hands key events (DirectInput
// code, character, pressed) to a sink while the devices are acquired. The input subsystem
// replaces it; until then the game window feeds it the keys its messages carry.
#include <cstdint>
#include <functional>

#include "platform/win32/Window.h"

class CNewInputManager {
 public:
  static constexpr std::uint32_t kWindowFocused = 4;

  using KeySink = std::function<void(int code, char character, bool pressed)>;

  void SetWindowFlags(std::uint32_t flags) { m_WindowFlags |= flags; }
  void ClearWindowFlags(std::uint32_t flags) { m_WindowFlags &= ~flags; }
  std::uint32_t GetWindowFlags() const { return m_WindowFlags; }
  bool IsWindowFocused() const { return (m_WindowFlags & kWindowFocused) != 0; }

  void AcquireDevices() { m_Acquired = true; }
  void ReleaseDevices() { m_Acquired = false; }
  bool AreDevicesAcquired() const { return m_Acquired; }
  // Forgets held keys (after the window lost the focus, so no key stays down).
  void ResetState() {
    m_LeftCtrl = false;
    m_RightCtrl = false;
    m_LeftShift = false;
    m_RightShift = false;
    ++m_Resets;
  }
  int GetResetCount() const { return m_Resets; }
  // The game window is closing: devices go.
  void OnWindowClose() {
    m_Closing = true;
    ReleaseDevices();
  }
  bool IsWindowClosing() const { return m_Closing; }

  // Asks for the cursor to be hidden at the next frame step.
  void RequestCursorHide() { m_HideCursorRequest = true; }
  bool IsCursorHideRequested() const { return m_HideCursorRequest; }
  // The frame step's cursor hide: while a hide is requested, lowers the cursor's display
  // count until it is negative (hidden), then clears the request. Never fails.
  void ApplyCursorHide() {
    if (!m_HideCursorRequest) return;
    // The count falls by one per call: a bounded loop, whatever other code raised it to.
    for (int i = 0; i < 1024 && ShowCursor(0) >= 0; ++i) {
    }
    m_HideCursorRequest = false;
  }

  bool IsLeftCtrlDown() const { return m_LeftCtrl; }
  bool IsRightCtrlDown() const { return m_RightCtrl; }
  // Either Shift key, as the key events so far left it.
  bool IsShiftDown() const { return m_LeftShift || m_RightShift; }

  // Where the keyboard delivers its events; an empty sink drops them.
  void SetKeySink(KeySink sink) { m_Sink = std::move(sink); }
  // A key event of the keyboard device. Ignored while the devices are not acquired.
  void OnKeyEvent(int code, char character, bool pressed) {
    if (!m_Acquired) return;
    if (code == 29) m_LeftCtrl = pressed;
    if (code == 157) m_RightCtrl = pressed;
    if (code == 42) m_LeftShift = pressed;
    if (code == 54) m_RightShift = pressed;
    if (m_Sink) m_Sink(code, character, pressed);
  }

 private:
  std::uint32_t m_WindowFlags = 0;
  bool m_Acquired = false;
  bool m_Closing = false;
  bool m_LeftCtrl = false;
  bool m_RightCtrl = false;
  bool m_LeftShift = false;
  bool m_RightShift = false;
  int m_Resets = 0;
  bool m_HideCursorRequest = false;
  KeySink m_Sink;
};

// The running input manager; null until the game creates one.
inline CNewInputManager* g_pNewInputManager = nullptr;
