#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win32/Gdi.h"
#include "platform/win32/Input.h"
#include "platform/win32/Window.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Input/CNewInputManager.h"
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
  wchar16 title[64];
  GetWindowTextW(window, title, 64);
  EXPECT_EQ(std::u16string(title), u"The Brand New Halverin Game (inactive)");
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
  IGame host;
  EXPECT_FALSE(host.VideoSettingsIsFullScreen());  // no engine object
  host.SetEngineObject(&game);
  EXPECT_TRUE(host.VideoSettingsIsFullScreen());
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
  // A key without localized text (no tools facade here) gives an empty title.
  kvl::string_base<char> key;
  key = "IDS_GAME_TITLE";
  host.SetGameName(key);
  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  GetWindowTextW(window, text, 16);
  EXPECT_EQ(std::u16string(text), u"");
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  gamewindow::DestroyGameWindow(&game);
  EXPECT_EQ(host.GethWnd(), nullptr);
}

TEST(GameWindowPlatform, TitleSetBeforeTheWindowExistsReachesIt) {
  IGame host;
  CGame game(&host);
  host.SetEngineObject(&game);
  wchar16 text[64];
  {
    // Made with the default title.
    ASSERT_TRUE(game.CreateGameWindow());
    GetWindowTextW(host.GethWnd(), text, 64);
    EXPECT_EQ(std::u16string(text), u"The Brand New Halverin Game");
    gamewindow::DestroyGameWindow(&game);
  }
  kvl::string_base<wchar16> title;
  title = u"Early";
  host.SetGameNameExplicit(title);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = host.GethWnd();
  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  GetWindowTextW(window, text, 64);
  EXPECT_EQ(std::u16string(text), u"Early");
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  GetWindowTextW(window, text, 64);
  EXPECT_EQ(std::u16string(text), u"Early (inactive)");
  gamewindow::DestroyGameWindow(&game);
}

TEST(GameWindowPlatform, ActivationClearsTheActivationPendingFlag) {
  CGame game(nullptr);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  ASSERT_NE(window, nullptr);
  // A title-bar click does not activate: the flag stays.
  gamewindow::SetActivationPending(true);
  SendMessageA(window, gamewindow::kMouseActivate, 0, 2);
  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  EXPECT_TRUE(gamewindow::IsActivationPending());
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  EXPECT_FALSE(gamewindow::IsActivationPending());
  // Deactivation leaves it alone.
  gamewindow::SetActivationPending(true);
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  EXPECT_TRUE(gamewindow::IsActivationPending());
  gamewindow::SetActivationPending(false);
  gamewindow::DestroyGameWindow(&game);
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


void PumpGameWindowMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) DispatchMessageA(&msg);
}

// Two monitors side by side; the second is current. Restores the default device at the end.
class ScopedTwoMonitors {
 public:
  ScopedTwoMonitors() {
    RendererAPI::SDeviceInfo info;
    info.m_OutputCount = 2;
    info.m_Outputs[1] = RendererAPI::SOutputInfo{1920, 0, 2560, 1440};
    RendererAPI::SetDeviceInfo(info);
  }
  ~ScopedTwoMonitors() { RendererAPI::SetDeviceInfo(RendererAPI::SDeviceInfo()); }
};

TEST(GameWindowMoving, PlacedAtTheStoredOffsetOnTheCurrentMonitor) {
  ScopedTwoMonitors monitors;
  CGame game(nullptr);
  SVideoSettings& video = game.GetVideoSettingsMutable()->GetCurrent();
  video.SetResolution(800, 600, 60);
  video.SetMonitorIndex(1);
  video.SetWindowOffset(100, 50);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 2020);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right, 2820);
  EXPECT_EQ(rect.bottom, 650);
  gamewindow::DestroyGameWindow(&game);
}

TEST(GameWindowMoving, OnlyADragStoresTheNewOffset) {
  ScopedTwoMonitors monitors;
  CGame game(nullptr);
  SVideoSettings& video = game.GetVideoSettingsMutable()->GetCurrent();
  video.SetResolution(800, 600, 60);
  video.SetMonitorIndex(1);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  struct Case {
    const char* name;
    std::uint32_t activation;  // WA_CLICKACTIVE starts a drag, WA_ACTIVE ends it
    int x, y;
    UINT flags;
    int wantX, wantY;
  };
  const Case kCases[] = {
      {"drag", gamewindow::kClickActive, 2200, 80, 0, 280, 80},
      {"drag_size_only", gamewindow::kClickActive, 0, 0, win32::kSwpNoMove, 280, 80},
      {"program_move", gamewindow::kActive, 1920, 0, 0, 280, 80},
      {"drag_to_first_monitor_left", gamewindow::kClickActive, 1800, 10, 0, -120, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
    SendMessageA(window, gamewindow::kActivate, c.activation, 0);
    ASSERT_TRUE(SetWindowPos(window, nullptr, c.x, c.y, 800, 600, c.flags | win32::kSwpNoZOrder));
    EXPECT_EQ(video.GetWindowOffsetX(), c.wantX);
    EXPECT_EQ(video.GetWindowOffsetY(), c.wantY);
  }
  // A click in the client area ends the drag.
  SendMessageA(window, gamewindow::kLButtonDown, 0, 0);
  MoveWindow(window, 2000, 0, 800, 600, TRUE);
  EXPECT_EQ(video.GetWindowOffsetX(), -120);
  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  gamewindow::DestroyGameWindow(&game);
}

TEST(GameWindowMoving, DefaultProcessingPingsTheLatencyReduction) {
  CGame game(nullptr);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool pings;
  };
  const Case kCases[] = {
      {"size", gamewindow::kSize, 0, 0, true},
      {"screen_saver_refused", gamewindow::kSysCommand, gamewindow::kScreenSave, 0, false},
      {"alt_swallowed", gamewindow::kSysKeyDown, gamewindow::kVkMenu, 0, false},
      {"other_system_key", gamewindow::kSysKeyDown, 0x41, 0, true},
      {"activate_handled", gamewindow::kActivate, gamewindow::kInactive, 0, false},
      {"mouse_activate_title_bar", gamewindow::kMouseActivate, 0, 2, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = RendererAPI::GetLatencyPingCount();
    SendMessageA(window, c.message, c.wParam, c.lParam);
    EXPECT_EQ(RendererAPI::GetLatencyPingCount() - before, c.pings ? 1u : 0u);
    if (c.pings) {
      EXPECT_EQ(RendererAPI::GetLastLatencyPingMessage(), c.message);
    }
  }
  gamewindow::DestroyGameWindow(&game);
}

// Keys sent to the desktop reach the input manager through the window while it is active.
TEST(GameWindowInput, KeysFlowWhileTheWindowHasTheFocus) {
  CNewInputManager input;
  std::vector<std::tuple<int, char, bool>> seen;
  input.SetKeySink([&seen](int code, char character, bool pressed) { seen.emplace_back(code, character, pressed); });
  g_pNewInputManager = &input;
  CGame game(nullptr);
  ASSERT_TRUE(game.CreateGameWindow());
  HWND window = gamewindow::FindGameWindow(&game);
  SetForegroundWindow(window);
  const auto key = [](WORD vk, WORD scan, DWORD flags) {
    INPUT in{};
    in.type = win32::kInputKeyboard;
    in.ki.wVk = vk;
    in.ki.wScan = scan;
    in.ki.dwFlags = flags;
    return in;
  };

  INPUT early[] = {key('A', 0x1E, 0), key('A', 0x1E, win32::kKeyEventKeyUp)};
  ASSERT_EQ(SendInput(2, early, sizeof(INPUT)), 2u);
  PumpGameWindowMessages();
  EXPECT_TRUE(seen.empty());  // not active: devices not acquired

  SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
  EXPECT_TRUE(input.IsWindowFocused());
  EXPECT_TRUE(input.AreDevicesAcquired());
  INPUT typed[] = {key('A', 0x1E, 0),
                   key('A', 0x1E, win32::kKeyEventKeyUp),
                   key(win32::kVkShift, 0x2A, 0),
                   key('A', 0x1E, 0),
                   key(win32::kVkShift, 0x2A, win32::kKeyEventKeyUp),
                   key(0x27, 0x4D, win32::kKeyEventExtendedKey),  // Right arrow
                   key(win32::kVkMenu, 0x38, 0)};
  ASSERT_EQ(SendInput(7, typed, sizeof(INPUT)), 7u);
  PumpGameWindowMessages();
  const std::vector<std::tuple<int, char, bool>> want = {{0x1E, 'a', true},  {0x1E, 0, false},   {0x2A, 0, true},
                                                         {0x1E, 'A', true},  {0x2A, 0, false},   {0xCD, 0, true},
                                                         {0x38, 0, true}};
  EXPECT_EQ(seen, want);
  INPUT altUp[] = {key(win32::kVkMenu, 0x38, win32::kKeyEventKeyUp), key('A', 0x1E, win32::kKeyEventKeyUp)};
  SendInput(2, altUp, sizeof(INPUT));
  PumpGameWindowMessages();

  SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
  EXPECT_FALSE(input.IsWindowFocused());
  EXPECT_FALSE(input.AreDevicesAcquired());
  seen.clear();
  INPUT late[] = {key('B', 0x30, 0), key('B', 0x30, win32::kKeyEventKeyUp)};
  SendInput(2, late, sizeof(INPUT));
  PumpGameWindowMessages();
  EXPECT_TRUE(seen.empty());

  SendMessageA(window, gamewindow::kClose, 0, 0);
  EXPECT_TRUE(input.IsWindowClosing());
  EXPECT_TRUE(game.IsWindowDestroyed());
  g_pNewInputManager = nullptr;
}

class InputResettingHost : public IGame {
 public:
  bool ResetsInputOnDeactivate() const override { return true; }
};

TEST(GameWindowInput, HostMayResetTheInputWhenTheFocusGoes) {
  struct Case {
    const char* name;
    bool resettingHost;
    int resets;
  };
  const Case kCases[] = {{"base_host_keeps", false, 0}, {"resetting_host", true, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CNewInputManager input;
    g_pNewInputManager = &input;
    IGame plain;
    InputResettingHost resetting;
    IGame* host = c.resettingHost ? static_cast<IGame*>(&resetting) : &plain;
    CGame game(host);
    host->SetEngineObject(&game);
    ASSERT_TRUE(game.CreateGameWindow());
    HWND window = gamewindow::FindGameWindow(&game);
    SendMessageA(window, gamewindow::kActivate, gamewindow::kActive, 0);
    SendMessageA(window, gamewindow::kActivate, gamewindow::kInactive, 0);
    EXPECT_EQ(input.GetResetCount(), c.resets);
    gamewindow::DestroyGameWindow(&game);
    host->SetEngineObject(nullptr);
    g_pNewInputManager = nullptr;
  }
}

// A 4x1 red picture: wider than any window here, so it is letterboxed.
std::string RedSplashBytes(std::size_t pixelBytes) {
  std::string b(54, '\0');
  auto put32 = [&b](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(10, 54);
  put32(14, 40);
  put32(18, 4);
  put32(22, 1);
  b[26] = 1;
  b[28] = 24;
  for (std::size_t i = 0; i < pixelBytes; ++i) b += static_cast<char>(i % 3 == 2 ? 0xFF : 0x00);  // B, G, R
  put32(2, static_cast<std::uint32_t>(b.size()));
  return b;
}

TEST(GameWindowSplashDrawing, WidePictureIsLetterboxed) {
  qe::test::ScopedWorkDir dir("game_window_splash");
  {
    std::ofstream out(gamewindow::kSplashFileName, std::ios::binary);
    const std::string bytes = RedSplashBytes(12);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CGame game(nullptr);
  game.GetVideoSettingsMutable()->GetCurrent().SetResolution(800, 600, 60);
  ASSERT_TRUE(game.CreateGameWindow());  // paints at once
  HWND window = gamewindow::FindGameWindow(&game);
  HDC dc = GetDC(window);
  struct Case {
    const char* name;
    int x, y;
    COLORREF want;
  };
  // Full width, 200 rows high, centred: black bars of 200 rows above and below.
  const Case kCases[] = {{"bar_above", 400, 100, RGB(0, 0, 0)},     {"picture_top", 0, 200, RGB(255, 0, 0)},
                         {"picture_mid", 799, 300, RGB(255, 0, 0)}, {"picture_bottom", 400, 399, RGB(255, 0, 0)},
                         {"bar_below", 400, 400, RGB(0, 0, 0)},     {"outside", 800, 0, win32::kClrInvalid}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetPixel(dc, c.x, c.y), c.want);
  }
  ReleaseDC(window, dc);
  EXPECT_EQ(SendMessageA(window, gamewindow::kEraseBackground, 0, 0), 1);
  gamewindow::DestroyGameWindow(&game);
}

TEST(GameWindowSplashDrawing, ShortPixelDataIsRefused) {
  qe::test::ScopedWorkDir dir("game_window_splash_short");
  {
    std::ofstream out(gamewindow::kSplashFileName, std::ios::binary);
    const std::string bytes = RedSplashBytes(5);  // one row of 4 pixels needs 12
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CGame game(nullptr);
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    ASSERT_TRUE(game.CreateGameWindow());
  }
  HWND window = gamewindow::FindGameWindow(&game);
  const std::uint64_t before = RendererAPI::GetLatencyPingCount();
  EXPECT_EQ(SendMessageA(window, gamewindow::kEraseBackground, 0, 0), 0);  // default processing
  EXPECT_EQ(RendererAPI::GetLatencyPingCount(), before + 1);
  gamewindow::DestroyGameWindow(&game);
}

}  // namespace
