#pragma once
// The game's side of the online stack: it completes the host's services configuration,
// starts the online platform and services, and stops them again. Held by the game; the
// platform and services objects are owned here and lent to the host game.
#include <cstdint>
#include <memory>
#include <string>

#include "simcore/NetServices/ServicesConfig.h"

namespace Net {
class Platform;
namespace Services {
class Instance;
class Frame;
}  // namespace Services
}  // namespace Net

class CGameOnlineStartup {
 public:
  // What the game adds to the host's configuration.
  struct SGameValues {
    std::string m_CommandLine;
    std::uint32_t m_TitleId = 0;
    std::int32_t m_ServiceLabel = 0;
    std::int32_t m_VoiceChatServiceLabel = 0;
    Lobby::ILobbyCallback* m_LobbyCallback = nullptr;
  };

  CGameOnlineStartup() = default;
  ~CGameOnlineStartup();
  CGameOnlineStartup(const CGameOnlineStartup&) = delete;
  CGameOnlineStartup& operator=(const CGameOnlineStartup&) = delete;

  // Copies and completes the host's configuration (cache folder "{out}/-EpicOnlineServicesCache",
  // environment status, title, labels, lobby callback, command-line overrides). False when
  // the command line's online switches or the overrides hold an error.
  bool Configure(const Net::Services::Config& hostConfig, const SGameValues& values);
  // Starts the platform, then the services. False when either fails; a failed services
  // start leaves the platform running for Shutdown to stop.
  bool Start();
  // Stops the services, then the platform, and drops the configuration. Safe to repeat.
  void Shutdown();

  // --- The HTML overlay's package (static: the overlay is one per process)
  // "steam" for platform kind 1, "epic" for 2, "unknow" for any other (the overlay's own
  // spelling, which its packages are keyed by).
  static const char* OverlayPlatformName(std::int32_t platformKind);
  // Prepares the overlay and initializes its package for the output size and the platform;
  // nothing when it is already initialized. False when the package could not be initialized.
  static bool PreloadOverlay(int width, int height, std::int32_t platformKind);
  // Asks the overlay to destroy itself at the next frame step; nothing without one.
  static void UnloadOverlay();
  // Shows the overlay at the output size / hides it; nothing without one.
  static void EnableOverlay(int width, int height);
  static void DisableOverlay();
  // The network's keep-connections switch (connections survive time-outs while debugging).
  static void SetKeepConnections(bool keep);

  bool IsConfigured() const { return m_ConfigToken != nullptr; }
  const Net::Services::Config& GetConfig() const { return m_Config; }
  Net::Platform* GetPlatform() const { return m_Platform; }
  Net::Services::Instance* GetServices() const { return m_Services; }
  // The services' frame object the tick updates; null before a successful Start.
  Net::Services::Frame* GetFrame() const;

 private:
  std::unique_ptr<std::uint8_t> m_ConfigToken;
  Net::Services::Config m_Config;
  Net::Platform* m_Platform = nullptr;
  Net::Services::Instance* m_Services = nullptr;
};
