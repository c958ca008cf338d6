#include "simcore/engine/Game/GameOnlineStartup.h"

#include <fmt/core.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/NetPlatform/NetPlatform.h"
#include "simcore/NetServices/DebugSettings.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/RmlBridge/RmluiImplCEngine.h"

CGameOnlineStartup::~CGameOnlineStartup() { Shutdown(); }

bool CGameOnlineStartup::Configure(const Net::Services::Config& hostConfig, const SGameValues& values) {
  m_ConfigToken = std::make_unique<std::uint8_t>(0);
  if (Lobby::CheckCommandLineOptions(values.m_CommandLine)) {
    SC_LOG_ERROR("Game: the command line's online options are not valid");
    return false;
  }
  m_Config = hostConfig;
  m_Config.m_OnlineCacheFolder = fmt::format("{}/{}", fs::get_default_out_path(), "-EpicOnlineServicesCache");
  m_Config.m_EnvironmentStatus = std::make_shared<Lobby::EnvironmentStatus>();
  m_Config.m_TitleId = values.m_TitleId;
  m_Config.m_ServiceLabel = values.m_ServiceLabel;
  m_Config.m_VoiceChatServiceLabel = values.m_VoiceChatServiceLabel;
  m_Config.m_LobbyCallback = values.m_LobbyCallback;
  if (!m_Config.Override(values.m_CommandLine)) {
    SC_LOG_ERROR("Game: the online command-line overrides are not valid");
    return false;
  }
  return true;
}

bool CGameOnlineStartup::Start() {
  if (m_Services) return true;
  if (!m_Platform) m_Platform = Net::Platform::StartUp(m_Config);
  if (!m_Platform) return false;
  m_Services = Net::Services::Instance::StartUp(m_Platform, m_Config);
  if (!m_Services) {
    SC_LOG_ERROR("Game: the online services did not start over '{}'", m_Platform->GetProviderName());
    return false;
  }
  return true;
}

void CGameOnlineStartup::Shutdown() {
  Net::Services::Instance::ShutDown(m_Services);
  m_Services = nullptr;
  Net::Platform::ShutDown(m_Platform);
  m_Platform = nullptr;
  m_ConfigToken.reset();
  m_Config = Net::Services::Config();
}

Net::Services::Frame* CGameOnlineStartup::GetFrame() const { return m_Services ? m_Services->GetFrame() : nullptr; }

const char* CGameOnlineStartup::OverlayPlatformName(std::int32_t platformKind) {
  switch (platformKind) {
    case 1:
      return "steam";
    case 2:
      return "epic";
    default:
      return "unknow";
  }
}

bool CGameOnlineStartup::PreloadOverlay(int width, int height, std::int32_t platformKind) {
  if (RmluiImplCEngine* overlay = RmluiImplCEngine::Get(); overlay && overlay->IsInitialized()) return true;
  RmluiImplCEngine* overlay = RmluiImplCEngine::Prepare();
  if (!overlay->InitPackage(width, height, OverlayPlatformName(platformKind))) {
    SC_LOG_ERROR("Game: the HTML overlay's package cannot start at {}x{}", width, height);
    return false;
  }
  return true;
}

void CGameOnlineStartup::UnloadOverlay() {
  SC_LOG_WARNING("UnloadResources called ..");
  if (RmluiImplCEngine* overlay = RmluiImplCEngine::Get()) overlay->RequestDestroy();
}

void CGameOnlineStartup::EnableOverlay(int width, int height) {
  if (RmluiImplCEngine* overlay = RmluiImplCEngine::Get()) overlay->Show(width, height);
}

void CGameOnlineStartup::DisableOverlay() {
  if (RmluiImplCEngine* overlay = RmluiImplCEngine::Get()) overlay->Hide();
}

void CGameOnlineStartup::SetKeepConnections(bool keep) { Net::GetDebugSettings().m_KeepConnections = keep; }

void IGame::EnableDontDropConnetion(bool keep) { CGameOnlineStartup::SetKeepConnections(keep); }

void CGame::PreloadRmluiResources() {
  if (!g_pRenderer) return;
  CGameOnlineStartup::PreloadOverlay(g_pRenderer->GetWidth(), g_pRenderer->GetHeight(),
                                     g_pGame ? g_pGame->GetPlatformKind() : 0);
}

void CGame::UnloadRmluiResources() { CGameOnlineStartup::UnloadOverlay(); }

// The flag and the switch are the overlay's to read; this form only shows it.
void CGame::EnableRmlui(bool, unsigned int) {
  if (g_pRenderer) CGameOnlineStartup::EnableOverlay(g_pRenderer->GetWidth(), g_pRenderer->GetHeight());
}

void CGame::DisableRmlui() { CGameOnlineStartup::DisableOverlay(); }
