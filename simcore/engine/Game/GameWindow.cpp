// The headless game window: creation, the window procedure's rules (activation, the blocked
// system keys and commands, the quit signal) and the splash picture's placement.
#include "simcore/engine/Game/GameWindow.h"

#include <string>

#include "platform/basekit/fs/FileSystem.h"
#include "simcore/engine/Game/CGame.h"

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

}  // namespace gamewindow

bool CGame::CreateGameWindow() {
  // No desktop: the window is the engine's own record. Creation cannot fail.
  m_WindowCreated = true;
  m_WindowDestroyed = false;
  m_WindowActive = false;
  m_MouseActivation = 0;
  HandleWindowMessage(gamewindow::kCreate, 0, 0);
  return true;
}

void CGame::ActivateWindow() {
  if (m_WindowActive || m_MouseActivation == 1) {
    m_MouseActivation = 0;
    return;
  }
  m_WindowActive = true;
  m_MouseActivation = 0;
}

void CGame::DeactivateWindow() {
  m_WindowMoving = false;
  if (m_WindowActive) m_WindowActive = false;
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
      // DestroyWindow sends the destroy message at once.
      return HandleWindowMessage(kDestroy, 0, 0);
    case kActivate: {
      const std::uint32_t state = static_cast<std::uint32_t>(wparam & 0xFFFF);
      if (state == kInactive) {
        DeactivateWindow();
      } else {
        m_WindowMoving = state == kClickActive;
        ActivateWindow();
      }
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
    case kSysKeyDown:
      if (wparam == kVkMenu || wparam == kVkF10) return result;
      break;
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
        m_SplashFound = fs::exists("SplashScreen_pc.bmp");
      }
      if (m_SplashFound) {
        result.m_Answer = 1;
        return result;
      }
      break;
    default:
      break;
  }
  result.m_Default = true;
  return result;
}
