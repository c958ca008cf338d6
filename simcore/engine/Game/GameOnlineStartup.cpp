#include "simcore/engine/Game/GameOnlineStartup.h"

#include <fmt/core.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/NetPlatform/NetPlatform.h"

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
