#include "platform/win32/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Window.h"

namespace {

struct InputSeen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<InputSeen> g_InputSeen;

LRESULT InputRecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != win32::kWmCreate && message != win32::kWmDestroy) g_InputSeen.push_back({message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

INPUT InputKey(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = win32::kInputKeyboard;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}

TEST(InputTest, KeysAndClicksReachTheForegroundWindow) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &InputRecordingProc;
  wc.lpszClassName = "input_test_class";
  ASSERT_NE(RegisterClassExA(&wc), 0);
  HWND window =
      CreateWindowExW(0, u"input_test_class", u"", win32::kWsPopup, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(SetForegroundWindow(window));
  g_InputSeen.clear();

  INPUT inputs[5] = {InputKey('Q', 0x10, 0), InputKey(0x2E, 0x53, win32::kKeyEventExtendedKey),
                     InputKey(win32::kVkMenu, 0x38, 0), InputKey('Q', 0x10, win32::kKeyEventKeyUp), {}};
  inputs[4].type = win32::kInputMouse;
  inputs[4].mi.dx = 5;
  inputs[4].mi.dy = 7;
  inputs[4].mi.dwFlags = win32::kMouseEventLeftDown | win32::kMouseEventLeftUp;
  EXPECT_TRUE(GetAsyncKeyState('Q') == 0);
  ASSERT_EQ(SendInput(5, inputs, sizeof(INPUT)), 5u);
  EXPECT_FALSE(GetAsyncKeyState('Q') & 0x8000);
  EXPECT_TRUE(GetAsyncKeyState(win32::kVkMenu) & 0x8000);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) DispatchMessageA(&msg);

  struct Want {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Want kWant[] = {
      {win32::kWmKeyDown, 'Q', 0x00100001},
      {win32::kWmKeyDown, 0x2E, 0x01530001},  // extended
      {win32::kWmSysKeyDown, win32::kVkMenu, 0x00380001},
      {win32::kWmKeyUp, 'Q', static_cast<LPARAM>(0xC0100001u)},  // was down, going up
      {win32::kWmLButtonDown, 1, 0x00070005},
      {win32::kWmLButtonUp, 0, 0x00070005},
  };
  ASSERT_EQ(g_InputSeen.size(), std::size(kWant));
  for (std::size_t i = 0; i < std::size(kWant); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_InputSeen[i].message, kWant[i].message);
    EXPECT_EQ(g_InputSeen[i].wParam, kWant[i].wParam);
    EXPECT_EQ(g_InputSeen[i].lParam, kWant[i].lParam);
  }
  INPUT up[2] = {InputKey(win32::kVkMenu, 0x38, win32::kKeyEventKeyUp), InputKey(0x2E, 0x53, win32::kKeyEventKeyUp)};
  SendInput(2, up, sizeof(INPUT));
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) DispatchMessageA(&msg);
  DestroyWindow(window);
  UnregisterClassA("input_test_class", nullptr);
}

TEST(InputTest, BadRecordsAreRefused) {
  INPUT in = InputKey('Z', 0x2C, 0);
  EXPECT_EQ(SendInput(1, &in, sizeof(INPUT) - 1), 0u);
  EXPECT_EQ(SendInput(1, nullptr, sizeof(INPUT)), 0u);
  INPUT mixed[2] = {InputKey('Z', 0x2C, win32::kKeyEventKeyUp), {}};
  mixed[1].type = 7;
  EXPECT_EQ(SendInput(2, mixed, sizeof(INPUT)), 1u);
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(256), 0);
}

}  // namespace
