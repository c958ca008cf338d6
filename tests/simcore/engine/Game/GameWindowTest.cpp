#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Window.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IGame.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

// A 2x1, 24-bit bottom-up bitmap file.
std::string SplashBytes() {
  std::string b(54 + 8, '\0');
  auto put32 = [&b](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  b[26] = 1;
  b[28] = 24;
  return b;
}

TEST(GameWindowSplash, ReadsHeaderAndPixels) {
  gamewindow::SSplashBitmap bitmap;
  ASSERT_TRUE(gamewindow::ParseSplashBitmap(SplashBytes(), "test", bitmap));
  EXPECT_EQ(bitmap.m_Width, 2);
  EXPECT_EQ(bitmap.m_Height, 1);
  EXPECT_EQ(bitmap.m_BitsPerPixel, 24);
  EXPECT_EQ(bitmap.m_Pixels.size(), 8u);
}

TEST(GameWindowSplash, BrokenFilesAreRefused) {
  struct Case {
    const char* name;
    std::size_t at;  // byte to change, or the length to cut to when `cut`
    char value;
    bool cut;
  };
  const Case kCases[] = {{"wrong_magic", 0, 'X', false},        {"truncated_header", 30, 0, true},
                         {"pixels_past_end", 11, '\x7f', false}, {"offset_inside_header", 10, 20, false},
                         {"zero_width", 18, 0, false},          {"small_info_header", 14, 12, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string bytes = SplashBytes();
    if (c.cut)
      bytes.resize(c.at);
    else
      bytes[c.at] = c.value;
    gamewindow::SSplashBitmap bitmap;
    qe::test::ExpectLog errors(MessageSeverity::Error, 1);
    EXPECT_FALSE(gamewindow::ParseSplashBitmap(bytes, "test", bitmap));
  }
}

TEST(GameWindowPlatform, PumpedMessagesReachTheGameAndCloseDestroysTheWindow) {
  CGame game(nullptr);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  ASSERT_TRUE(IsWindow(window));

  PostMessageA(window, gamewindow::kMouseActivate, 0, gamewindow::kHitClient);
  PostMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) DispatchMessageA(&msg);
  EXPECT_TRUE(game.IsWindowActive());
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), win32::kAboveNormalPriorityClass);
  EXPECT_LT(ShowCursor(TRUE), 1);  // hidden: the count went below zero
  ShowCursor(FALSE);

  PostMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) DispatchMessageA(&msg);
  EXPECT_FALSE(game.IsWindowActive());
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), win32::kNormalPriorityClass);
  EXPECT_GE(ShowCursor(TRUE) - 1, 0);
  ShowCursor(FALSE);
  wchar16 title[32];
  GetWindowTextW(window, title, 32);
  EXPECT_EQ(std::u16string(title), u" (inactive)");
  // A new title shows at the next activation.
  ASSERT_TRUE(gamewindow::SetGameWindowTitle(&game, u"Game"));
  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  GetWindowTextW(window, title, 32);
  EXPECT_EQ(std::u16string(title), u"Game");
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  GetWindowTextW(window, title, 32);
  EXPECT_EQ(std::u16string(title), u"Game (inactive)");

  PostMessageA(window, gamewindow::kClose, 0, 0);
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) DispatchMessageA(&msg);
  EXPECT_TRUE(game.IsWindowDestroyed());
  EXPECT_FALSE(IsWindow(window));
}

TEST(GameWindowPlatform, SizeComesFromVideoSettingsAndMaximizingMeansFullScreen) {
  CGame game(nullptr);
  CVideoSettings* video = game.GetVideoSettingsMutable();
  ASSERT_NE(video, nullptr);
  video->GetCurrent().SetResolution(800, 600, 60);
  video->GetCurrent().SetWindowMode(0);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  SendMessageA(window, gamewindow::kSize, gamewindow::kSizeMinimized, 0);
  EXPECT_EQ(video->GetCurrent().GetWindowMode(), 0);
  SendMessageA(window, gamewindow::kSize, gamewindow::kSizeMaximized, 0);
  EXPECT_EQ(video->GetCurrent().GetWindowMode(), 2);
  gamewindow::DestroyGameWindow(&game);
}

TEST(GameWindowPlatform, HostGameReachesTheWindow) {
  IGame host;
  CGame game(&host);
  host.SetEngineObject(&game);
  EXPECT_EQ(host.GethWnd(), nullptr);
  host.SetFocusOnWindow();  // no window: nothing
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = host.GethWnd();
  ASSERT_NE(window, nullptr);
  host.SetFocusOnWindow();
  EXPECT_EQ(GetForegroundWindow(), window);
  kvl::string_base<wchar16> title;
  title = u"Named";
  host.SetGameNameExplicit(title);
  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  wchar16 text[16];
  GetWindowTextW(window, text, 16);
  EXPECT_EQ(std::u16string(text), u"Named");
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  gamewindow::DestroyGameWindow(&game);
  EXPECT_EQ(host.GethWnd(), nullptr);
}

TEST(GameWindowPlatform, LaterGameReplacesAnEarlierGamesWindow) {
  HWND first = nullptr;
  {
    CGame game(nullptr);
    ASSERT_TRUE(game.CreateGameWindow());
    first = gamewindow::FindGameWindow(&game);
  }
  // The first game is gone with its window alive; the next game's window replaces it
  // without a message reaching the dead game.
  CGame game(nullptr);
  ASSERT_TRUE(game.CreateGameWindow());
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(gamewindow::FindGameWindow(&game)));
  EXPECT_FALSE(game.IsWindowDestroyed());
  gamewindow::DestroyGameWindow(&game);
  EXPECT_TRUE(game.IsWindowDestroyed());
  EXPECT_EQ(gamewindow::FindGameWindow(&game), nullptr);
}

}  // namespace
