#pragma once
// Least form of the online services configuration the host hands to IGame::Initialize.
// Only the provider list and the default endpoint exist so far; the online subsystem
// replaces this with its full record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Lobby {
struct EnvironmentStatus;
class ILobbyCallback;
}  // namespace Lobby

namespace Net::Services {

struct Config {
  // Comma-separated provider names in order of preference; "default" stands for
  // "steam,eos,kem,null".
  std::string m_Providers = "null";
  std::string m_DefaultHost = "127.0.0.1";
  std::uint16_t m_DefaultPort = 6547;

  // Completed by the game before the services start.
  std::string m_OnlineCacheFolder;
  std::shared_ptr<Lobby::EnvironmentStatus> m_EnvironmentStatus;
  std::uint32_t m_TitleId = 0;
  std::int32_t m_ServiceLabel = 0;
  std::int32_t m_VoiceChatServiceLabel = 0;
  Lobby::ILobbyCallback* m_LobbyCallback = nullptr;  // borrowed: the game outlives the services

  // Applies the online switches of a command line; false when they hold an error. No online
  // switch is known yet: nothing changes and the answer is true.
  bool Override(const std::string& commandLine) {
    static_cast<void>(commandLine);
    return true;
  }
};

// Whether a provider can start on this platform. Only "null" can: no vendor SDK exists
// here. False for any other name.
inline bool IsProviderAvailable(std::string_view name) { return name == "null"; }

}  // namespace Net::Services
