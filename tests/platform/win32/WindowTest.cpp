#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Window.h"

namespace {

struct Seen {
  HWND window;
  UINT message;
};
std::vector<Seen> g_WindowTestSeen;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_WindowTestSeen.push_back({window, message});
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_WindowTestSeen.clear();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = "window_test_class";
    ASSERT_NE(RegisterClassExA(&wc), 0);
  }
  void TearDown() override {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) {
    }
    UnregisterClassA("window_test_class", nullptr);
  }
  HWND Create() {
    return CreateWindowExW(0, u"window_test_class", u"title", win32::kWsPopup, 10, 20, 640, 480, nullptr, nullptr,
                           nullptr, nullptr);
  }
};

TEST_F(WindowTest, ClassNamesAreUniqueAndUnknownClassesCreateNothing) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = &RecordingProc;
  wc.lpszClassName = "window_test_class";
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(CreateWindowExW(0, u"no_such_class", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, PostedCloseDestroysThroughDefaultProcessingAndDropsItsQueue) {
  HWND window = Create();
  ASSERT_NE(window, nullptr);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  EXPECT_FALSE(UnregisterClassA("window_test_class", nullptr));  // a window still lives

  ASSERT_TRUE(PostMessageA(window, win32::kWmClose, 0, 0));
  ASSERT_TRUE(PostMessageA(window, win32::kWmActivate, 1, 0));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove));
  DispatchMessageA(&msg);
  EXPECT_FALSE(IsWindow(window));
  // The activation queued behind the close never reaches the dead procedure.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove));
  ASSERT_EQ(g_WindowTestSeen.size(), 3u);
  EXPECT_EQ(g_WindowTestSeen[0].message, win32::kWmCreate);
  EXPECT_EQ(g_WindowTestSeen[1].message, win32::kWmClose);
  EXPECT_EQ(g_WindowTestSeen[2].message, win32::kWmDestroy);
  EXPECT_FALSE(PostMessageA(window, win32::kWmClose, 0, 0));
  EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowTest, QuitPassesEveryFilterAndTitleIsCut) {
  HWND window = Create();
  PostMessageA(window, win32::kWmActivate, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, window, win32::kWmClose, win32::kWmQuit, win32::kPmRemove));
  EXPECT_EQ(msg.message, win32::kWmQuit);
  EXPECT_EQ(msg.wParam, 3u);

  ASSERT_TRUE(SetWindowTextW(window, u"abcdef"));
  wchar16 buffer[4];
  EXPECT_EQ(GetWindowTextW(window, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  DestroyWindow(window);
}

TEST(WindowCursorAndPriority, CountsAndClasses) {
  const int start = ShowCursor(TRUE) - 1;
  EXPECT_EQ(ShowCursor(FALSE), start);
  EXPECT_EQ(ShowCursor(FALSE), start - 1);
  ShowCursor(TRUE);
  ASSERT_TRUE(SetPriorityClass(GetCurrentProcess(), win32::kAboveNormalPriorityClass));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), win32::kAboveNormalPriorityClass);
  SetPriorityClass(GetCurrentProcess(), win32::kNormalPriorityClass);
  EXPECT_FALSE(SetPriorityClass(nullptr, win32::kNormalPriorityClass));
}

}  // namespace
