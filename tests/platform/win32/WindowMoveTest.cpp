#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Window.h"

namespace {

struct MoveSeen {
  UINT message;
  LPARAM lParam;
};
std::vector<MoveSeen> g_MoveSeen;
// The procedure's say over a move: it may pin the window's left edge.
int g_MovePinLeft = -1;

LRESULT MoveRecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == win32::kWmWindowPosChanging) {
    WINDOWPOS* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (g_MovePinLeft >= 0) pos->x = g_MovePinLeft;
    g_MoveSeen.push_back({message, 0});
    return 0;
  }
  if (message == win32::kWmMove || message == win32::kWmSize) g_MoveSeen.push_back({message, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_MoveSeen.clear();
    g_MovePinLeft = -1;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &MoveRecordingProc;
    wc.lpszClassName = "window_move_test_class";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    m_Window = CreateWindowExW(0, u"window_move_test_class", u"", win32::kWsPopup, 10, 20, 640, 480, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_Window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_Window);
    UnregisterClassA("window_move_test_class", nullptr);
  }
  RECT Rect() const {
    RECT r{};
    GetWindowRect(m_Window, &r);
    return r;
  }
  HWND m_Window = nullptr;
};

LPARAM MovePack(int lo, int hi) { return static_cast<LPARAM>((static_cast<unsigned>(hi) << 16) | static_cast<unsigned>(lo)); }

TEST_F(WindowMoveTest, MovesAndSizesWithTheirMessages) {
  struct Case {
    const char* name;
    int x, y, w, h;
    UINT flags;
    RECT want;
    std::vector<UINT> messages;
  };
  const Case kCases[] = {
      {"move", 100, 200, 0, 0, win32::kSwpNoSize, {100, 200, 740, 680}, {win32::kWmWindowPosChanging, win32::kWmMove}},
      {"size", 0, 0, 320, 240, win32::kSwpNoMove, {100, 200, 420, 440}, {win32::kWmWindowPosChanging, win32::kWmSize}},
      {"both", 5, 6, 7, 8, 0, {5, 6, 12, 14}, {win32::kWmWindowPosChanging, win32::kWmMove, win32::kWmSize}},
      {"same_place", 5, 6, 7, 8, 0, {5, 6, 12, 14}, {win32::kWmWindowPosChanging}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_MoveSeen.clear();
    ASSERT_TRUE(SetWindowPos(m_Window, nullptr, c.x, c.y, c.w, c.h, c.flags));
    const RECT r = Rect();
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.bottom, c.want.bottom);
    std::vector<UINT> messages;
    for (const MoveSeen& m : g_MoveSeen) messages.push_back(m.message);
    EXPECT_EQ(messages, c.messages);
  }
  g_MoveSeen.clear();
  MoveWindow(m_Window, 30, 40, 50, 60, TRUE);
  ASSERT_EQ(g_MoveSeen.size(), 3u);
  EXPECT_EQ(g_MoveSeen[1].lParam, MovePack(30, 40));
  EXPECT_EQ(g_MoveSeen[2].lParam, MovePack(50, 60));
  RECT client{};
  GetClientRect(m_Window, &client);
  EXPECT_EQ(client.right, 50);
  EXPECT_EQ(client.bottom, 60);
}

TEST_F(WindowMoveTest, TheProcedureMayChangeTheMove) {
  g_MovePinLeft = 0;
  ASSERT_TRUE(SetWindowPos(m_Window, nullptr, 300, 300, 0, 0, win32::kSwpNoSize));
  EXPECT_EQ(Rect().left, 0);
  EXPECT_EQ(Rect().top, 300);
  EXPECT_FALSE(SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0));
  RECT r{};
  EXPECT_FALSE(GetWindowRect(nullptr, &r));
}

}  // namespace
