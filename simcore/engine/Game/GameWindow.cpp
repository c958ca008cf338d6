// The game window: creation of the headless platform window, the window procedure's rules
// (activation, the blocked system keys and commands, the quit signal) and the splash picture.
#include "simcore/engine/Game/GameWindow.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/sys/FramesCounter.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Window.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Input/CNewInputManager.h"

namespace {

// Which game a window belongs to. A game that made a window and went away without
// destroying it leaves no entry behind once a later game makes its own, so a stale
// window never calls into a dead game.
struct SGameWindowEntry {
  CGame* m_Owner = nullptr;
  std::u16string m_Title;
  HBITMAP m_Splash = nullptr;  // null when the file was missing or unusable
};
std::atomic<bool> g_GameWindowActivationPending{false};
std::mutex g_GameWindowLock;
std::map<HWND, SGameWindowEntry> g_GameWindows;
bool g_GameWindowClassRegistered = false;

CGame* GameWindowOwner(HWND window) {
  std::lock_guard<std::mutex> lock(g_GameWindowLock);
  auto it = g_GameWindows.find(window);
  return it == g_GameWindows.end() ? nullptr : it->second.m_Owner;
}

std::u16string GameWindowTitle(HWND window) {
  std::lock_guard<std::mutex> lock(g_GameWindowLock);
  auto it = g_GameWindows.find(window);
  return it == g_GameWindows.end() ? std::u16string() : it->second.m_Title;
}

std::uint32_t SplashReadU32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CGame* game = GameWindowOwner(window);
  if (!game) return DefWindowProcA(window, message, wParam, lParam);
  const gamewindow::SResult result =
      game->HandleWindowMessage(message, static_cast<std::uint64_t>(wParam), static_cast<std::int64_t>(lParam));
  if (result.m_Default) {
    RendererAPI::RLatencyReductionPing(g_FramesCounter.load(), message);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return static_cast<LRESULT>(result.m_Answer);
}

HBITMAP GameWindowSplash(HWND window) {
  std::lock_guard<std::mutex> lock(g_GameWindowLock);
  auto it = g_GameWindows.find(window);
  return it == g_GameWindows.end() ? nullptr : it->second.m_Splash;
}

void GameWindowDropEntry(HWND window) {
  HBITMAP splash = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_GameWindowLock);
    auto it = g_GameWindows.find(window);
    if (it == g_GameWindows.end()) return;
    splash = it->second.m_Splash;
    g_GameWindows.erase(it);
  }
  if (splash) DeleteObject(splash);
}

// The character a key gives on a US layout, as the keyboard device reports it with the key.
char GameWindowKeyChar(std::uint32_t vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') {
    static const char kShifted[] = ")!@#$%^&*(";
    return shift ? kShifted[vk - '0'] : static_cast<char>(vk);
  }
  switch (vk) {
    case 0x20: return ' ';
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    default: return 0;
  }
}

// Creates the splash bitmap from a bitmap file's bytes; null (logged) when the pixels do not
// cover the picture's rows or the format is not one the window can show.
HBITMAP GameWindowMakeSplash(HWND window, const std::string& bytes, const gamewindow::SSplashBitmap& parsed) {
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = parsed.m_Width;
  header.biHeight = parsed.m_Height;
  header.biPlanes = 1;
  header.biBitCount = parsed.m_BitsPerPixel;
  header.biCompression = SplashReadU32(bytes, 14 + 16);
  const std::uint64_t rows = parsed.m_Height < 0 ? -static_cast<std::int64_t>(parsed.m_Height) : parsed.m_Height;
  const std::uint64_t stride = (static_cast<std::uint64_t>(parsed.m_Width) * parsed.m_BitsPerPixel / 8u + 3u) & ~3ull;
  if (parsed.m_Pixels.size() < stride * rows) {
    SC_LOG_ERROR("GameWindow: '{}' holds {} pixel bytes for {} rows of {}; no splash", gamewindow::kSplashFileName,
                 parsed.m_Pixels.size(), rows, stride);
    return nullptr;
  }
  HDC dc = GetDC(window);
  BITMAPINFO info{};
  info.bmiHeader = header;
  HBITMAP bitmap = CreateDIBitmap(dc, &header, win32::kCbmInit, parsed.m_Pixels.data(), &info, win32::kDibRgbColors);
  ReleaseDC(window, dc);
  if (!bitmap)
    SC_LOG_WARNING("GameWindow: '{}' is a {}-bit bitmap (compression {}) the window cannot show; no splash",
                   gamewindow::kSplashFileName, parsed.m_BitsPerPixel, header.biCompression);
  return bitmap;
}

// Black over the paint rectangle, then the picture scaled to fit and centred.
void GameWindowPaintSplash(HWND window, HBITMAP splash) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &paint.rcPaint, black);
  DeleteObject(black);
  BITMAP picture{};
  GetObjectA(splash, sizeof(picture), &picture);
  RECT client{};
  GetClientRect(window, &client);
  const gamewindow::SRect to = gamewindow::FitSplash(client.right, client.bottom, picture.bmWidth, picture.bmHeight);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, splash);
  const int oldMode = SetStretchBltMode(dc, win32::kHalftone);
  POINT oldOrigin{};
  SetBrushOrgEx(dc, 0, 0, &oldOrigin);
  StretchBlt(dc, to.m_X, to.m_Y, to.m_Width, to.m_Height, source, 0, 0, picture.bmWidth, picture.bmHeight,
             win32::kSrcCopy);
  SetStretchBltMode(dc, oldMode);
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  if (previous != splash) SelectObject(source, previous);
  DeleteDC(source);
  EndPaint(window, &paint);
}


}  // namespace

namespace gamewindow {

SRect FitSplash(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  SRect r;
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return r;
  // Compare aspects without division: window wider than picture <=> ww*ph > pw*wh.
  const long long wide = static_cast<long long>(windowWidth) * pictureHeight;
  const long long tall = static_cast<long long>(pictureWidth) * windowHeight;
  if (wide > tall) {
    r.m_Height = windowHeight;
    r.m_Width = static_cast<int>(tall / pictureHeight);
    r.m_X = (windowWidth - r.m_Width) / 2;
  } else {
    r.m_Width = windowWidth;
    r.m_Height = static_cast<int>(static_cast<long long>(pictureHeight) * windowWidth / pictureWidth);
    r.m_Y = (windowHeight - r.m_Height) / 2;
  }
  return r;
}

HWND__* FindGameWindow(const CGame* game) {
  std::lock_guard<std::mutex> lock(g_GameWindowLock);
  for (const auto& entry : g_GameWindows)
    if (entry.second.m_Owner == game) return entry.first;
  return nullptr;
}

bool SetGameWindowTitle(const CGame* game, const std::u16string& title) {
  std::lock_guard<std::mutex> lock(g_GameWindowLock);
  for (auto& entry : g_GameWindows) {
    if (entry.second.m_Owner != game) continue;
    entry.second.m_Title = title;
    return true;
  }
  return false;
}

void DestroyGameWindow(CGame* game) {
  HWND window = FindGameWindow(game);
  if (!window) return;
  DestroyWindow(window);
  GameWindowDropEntry(window);
}

bool ParseSplashBitmap(const std::string& bytes, const char* source, SSplashBitmap& out) {
  constexpr std::size_t kFileHeader = 14;
  constexpr std::size_t kInfoHeader = 40;
  if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M') {
    SC_LOG_ERROR("GameWindow: '{}' is not a bitmap file ({} bytes); no splash", source, bytes.size());
    return false;
  }
  const std::uint32_t pixelOffset = SplashReadU32(bytes, 10);
  const std::uint32_t infoSize = SplashReadU32(bytes, kFileHeader);
  const std::int32_t width = static_cast<std::int32_t>(SplashReadU32(bytes, kFileHeader + 4));
  const std::int32_t height = static_cast<std::int32_t>(SplashReadU32(bytes, kFileHeader + 8));
  const std::uint16_t bits = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[kFileHeader + 14]) |
                                                        (static_cast<std::uint8_t>(bytes[kFileHeader + 15]) << 8));
  if (infoSize < kInfoHeader || pixelOffset < kFileHeader + infoSize || pixelOffset >= bytes.size() ||
      width <= 0 || height == 0 || height == INT32_MIN || bits == 0) {
    SC_LOG_ERROR("GameWindow: '{}' has a broken header (pixels at {}, {}x{}, {} bits, {} bytes); no splash", source,
                 pixelOffset, width, height, bits, bytes.size());
    return false;
  }
  out.m_Width = width;
  out.m_Height = height;
  out.m_BitsPerPixel = bits;
  out.m_Pixels.assign(bytes.begin() + pixelOffset, bytes.end());
  return true;
}

}  // namespace gamewindow

bool CGame::CreateGameWindow() {
  m_WindowDestroyed = false;
  m_WindowActive = false;
  m_MouseActivation = 0;
  if (!g_GameWindowClassRegistered) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = win32::kCsOwnDc;
    wc.lpfnWndProc = &GameWindowProc;
    wc.hInstance = m_AppInstance;
    wc.hIcon = m_LargeIcon;
    wc.hIconSm = m_SmallIcon;
    // The headless layer has no cursors to load: the class keeps none.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(win32::kBlackBrush));
    wc.lpszClassName = gamewindow::kWindowClassName;
    if (!RegisterClassExA(&wc)) {
      SC_LOG_ERROR("GameWindow: cannot register the window class '{}'", gamewindow::kWindowClassName);
      return false;
    }
    g_GameWindowClassRegistered = true;
  }
  // Windows of earlier games of this process are destroyed without reaching them.
  {
    std::map<HWND, SGameWindowEntry> stale;
    {
      std::lock_guard<std::mutex> lock(g_GameWindowLock);
      stale.swap(g_GameWindows);
    }
    for (const auto& entry : stale) {
      DestroyWindow(entry.first);
      if (entry.second.m_Splash) DeleteObject(entry.second.m_Splash);
    }
  }
  // The video settings' size; the null renderer's output size until they have one.
  int width = 1920;
  int height = 1080;
  if (m_VideoSettings) {
    const SVideoSettings& video = m_VideoSettings->GetCurrent();
    if (video.GetResolutionWidth() > 0 && video.GetResolutionHeight() > 0) {
      width = video.GetResolutionWidth();
      height = video.GetResolutionHeight();
    }
  }
  // Placed at the stored offset from the current monitor's top-left corner.
  int offsetX = 0;
  int offsetY = 0;
  int monitorIndex = 0;
  if (m_VideoSettings) {
    const SVideoSettings& video = m_VideoSettings->GetCurrent();
    offsetX = video.GetWindowOffsetX();
    offsetY = video.GetWindowOffsetY();
    monitorIndex = video.GetMonitorIndex();
  }
  const RendererAPI::SOutputInfo monitor = RendererAPI::GetOutput(monitorIndex);
  RECT rect{0, 0, width, height};
  const DWORD style = win32::kWsPopup | win32::kWsVisible | win32::kWsSysMenu;
  AdjustWindowRectEx(&rect, style, FALSE, win32::kWsExAppWindow);
  const LONG frameWidth = rect.right - rect.left;
  const LONG frameHeight = rect.bottom - rect.top;
  const int x = offsetX + monitor.m_Left;
  const int y = offsetY + monitor.m_Top;
  HWND window = CreateWindowExW(win32::kWsExAppWindow, u"halverin_game_class", m_WindowTitle.c_str(), style, x, y, frameWidth,
                                frameHeight, nullptr, nullptr, nullptr, nullptr);
  if (!window) {
    SC_LOG_ERROR("GameWindow: cannot create the game window");
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(g_GameWindowLock);
    g_GameWindows[window].m_Owner = this;
    g_GameWindows[window].m_Title = m_WindowTitle;
  }
  m_HostWindow = window;
  m_HostWindow2 = window;
  m_WindowCreated = true;
  HandleWindowMessage(gamewindow::kCreate, 0, 0);
  ImmDisableIME(0);
  RECT client;
  GetClientRect(window, &client);
  RedrawWindow(window, nullptr, nullptr, win32::kRdwErase | win32::kRdwInvalidate);
  return true;
}

void CGame::ActivateWindow() {
  if (m_WindowActive || m_MouseActivation == 1) {
    m_MouseActivation = 0;
    return;
  }
  SetPriorityClass(GetCurrentProcess(), win32::kAboveNormalPriorityClass);
  if (CNewInputManager* input = g_pNewInputManager) {
    input->SetWindowFlags(CNewInputManager::kWindowFocused);
    input->AcquireDevices();
  }
  if (m_HostWindow) SetWindowTextW(m_HostWindow, GameWindowTitle(m_HostWindow).c_str());
  for (int i = 0; i < 1000 && ShowCursor(FALSE) >= 0; ++i) {
  }
  m_WindowActive = true;
  m_MouseActivation = 0;
  if (g_GameWindowActivationPending.load()) g_GameWindowActivationPending.store(false);
}

void CGame::DeactivateWindow() {
  m_WindowMoving = false;
  if (m_WindowActive) {
    SetPriorityClass(GetCurrentProcess(), win32::kNormalPriorityClass);
    if (CNewInputManager* input = g_pNewInputManager) {
      input->ReleaseDevices();
      input->ClearWindowFlags(CNewInputManager::kWindowFocused);
      if (m_HostGame && m_HostGame->ResetsInputOnDeactivate()) input->ResetState();
    }
    if (m_HostWindow) SetWindowTextW(m_HostWindow, (GameWindowTitle(m_HostWindow) + u" (inactive)").c_str());
    for (int i = 0; i < 2000 && ShowCursor(TRUE) < 0; ++i) {
    }
    m_WindowActive = false;
  }
  m_MouseActivation = 0;
}

gamewindow::SResult CGame::HandleWindowMessage(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
  using namespace gamewindow;
  SResult result;
  switch (message) {
    case kCreate:
      return result;
    case kDestroy:
      m_WindowDestroyed = true;
      return result;
    case kClose:
      if (g_pNewInputManager) g_pNewInputManager->OnWindowClose();
      // DestroyWindow sends the destroy message at once.
      if (m_HostWindow && GameWindowOwner(m_HostWindow) == this && DestroyWindow(m_HostWindow)) {
        GameWindowDropEntry(m_HostWindow);
        return result;
      }
      return HandleWindowMessage(kDestroy, 0, 0);
    case kSize: {
      if ((wparam & 0xFFFF) == kSizeMinimized) break;
      RECT client{};
      if (m_HostWindow) GetClientRect(m_HostWindow, &client);
      // The renderer draws into the first window it is given.
      if (g_pRenderer && m_HostWindow && !g_pRenderer->GetMainOutput()) g_pRenderer->InitializeMainOutput(m_HostWindow);
      if ((client.top != 0 || client.bottom != 0) && (wparam & 0xFFFF) == kSizeMaximized && m_VideoSettings)
        m_VideoSettings->GetCurrent().SetWindowMode(2);  // full screen
      break;
    }
    case kActivate: {
      const std::uint32_t state = static_cast<std::uint32_t>(wparam & 0xFFFF);
      if (state == kInactive) {
        DeactivateWindow();
      } else {
        m_WindowMoving = state == kClickActive;
        ActivateWindow();
      }
      gui::CManager::SetActiveWindowType(0);
      return result;
    }
    case kMouseActivate: {
      const bool client = (static_cast<std::uint64_t>(lparam) & 0xFFFF) == kHitClient;
      m_MouseActivation = client ? 2 : 1;
      if (client) {
        result.m_Answer = 1;
        return result;
      }
      break;
    }
    case kWindowPosChanging: {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(static_cast<std::intptr_t>(lparam));
      if (m_WindowMoving && pos && !(pos->flags & win32::kSwpNoMove) && m_VideoSettings) {
        SVideoSettings& video = m_VideoSettings->GetCurrent();
        const RendererAPI::SOutputInfo monitor = RendererAPI::GetOutput(video.GetMonitorIndex());
        video.SetWindowOffset(pos->x - monitor.m_Left, pos->y - monitor.m_Top);
      }
      break;
    }
    case kKeyDown:
    case kKeyUp:
    case kSysKeyDown: {
      // The keyboard device gets every key, swallowed system keys included.
      if (CNewInputManager* input = g_pNewInputManager) {
        const std::uint64_t bits = static_cast<std::uint64_t>(lparam);
        const int code = static_cast<int>((bits >> 16) & 0xFF) | (((bits >> 24) & 1) ? 0x80 : 0);
        const bool pressed = message != kKeyUp;
        // Shift as the keyboard's own events left it: the desktop's state may be ahead of the queue.
        const bool shift = input->IsShiftDown();
        input->OnKeyEvent(code, pressed ? GameWindowKeyChar(static_cast<std::uint32_t>(wparam), shift) : 0, pressed);
      }
      if (message == kSysKeyDown && (wparam == kVkMenu || wparam == kVkF10)) return result;
      break;
    }
    case kSysCommand: {
      const std::uint32_t command = static_cast<std::uint32_t>(wparam & 0xFFF0);
      if (command == kKeyMenu) {
        if (lparam != 13) return result;
        DeactivateWindow();  // Alt+Enter: leaves the game, then runs normally
        break;
      }
      if (command == kScreenSave || command == kMonitorPower) return result;
      break;
    }
    case kLButtonDown:
      m_WindowMoving = false;
      m_MouseActivation = 2;
      ActivateWindow();
      break;
    case kLButtonUp:
      m_WindowMoving = false;
      break;
    case kEnterMenuLoop:
      DeactivateWindow();
      break;
    case kEraseBackground:
      if (!m_SplashLooked) {
        // Looked for once: a file added later is not seen.
        m_SplashLooked = true;
        std::string path;
        std::string bytes;
        gamewindow::SSplashBitmap bitmap;
        HBITMAP splash = nullptr;
        if (m_HostWindow && fs::detail::ResolveExisting(kSplashFileName, path) && fs::load_text_file(path, bytes) &&
            ParseSplashBitmap(bytes, kSplashFileName, bitmap))
          splash = GameWindowMakeSplash(m_HostWindow, bytes, bitmap);
        m_SplashFound = splash != nullptr;
        if (splash) {
          std::lock_guard<std::mutex> lock(g_GameWindowLock);
          auto it = g_GameWindows.find(m_HostWindow);
          if (it != g_GameWindows.end())
            it->second.m_Splash = splash;
          else
            DeleteObject(splash);
        }
      }
      if (m_SplashFound && m_HostWindow) {
        if (HBITMAP splash = GameWindowSplash(m_HostWindow)) {
          GameWindowPaintSplash(m_HostWindow, splash);
          result.m_Answer = 1;
          return result;
        }
      }
      break;
    default:
      break;
  }
  result.m_Default = true;
  return result;
}

HWND IGame::GethWnd() const { return gamewindow::FindGameWindow(m_Game); }

void IGame::SetFocusOnWindow() {
  if (HWND window = GethWnd()) SetForegroundWindow(window);
}

void CGame::SetWindowTitle(const std::u16string& title) {
  m_WindowTitle = title;
  gamewindow::SetGameWindowTitle(this, title);
}

void IGame::SetGameNameExplicit(const kvl::string_base<wchar16>& title) {
  if (m_Game) m_Game->SetWindowTitle(std::u16string(title.c_str(), title.length()));
}

bool IGame::VideoSettingsIsFullScreen() const {
  const CVideoSettings* video = m_Game ? m_Game->GetVideoSettings() : nullptr;
  return video && video->GetCurrent().GetWindowMode() == 2;
}

void IGame::SetGameName(const kvl::string_base<char>& key) {
  kvl::string_base<wchar16> title;
  if (ITools* tools = GetTools()) tools->Localized_Get(title, key);
  SetGameNameExplicit(title);
}

namespace gamewindow {

void SetActivationPending(bool pending) { g_GameWindowActivationPending.store(pending); }
bool IsActivationPending() { return g_GameWindowActivationPending.load(); }

}  // namespace gamewindow
