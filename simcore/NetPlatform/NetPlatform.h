#pragma once
// Least forms of the online platform and services the game starts and stops: only the
// "null" provider exists (no vendor SDK here); it starts successfully, owns no session and
// has an empty frame object. The online subsystem replaces this header with its real ones.
#include <string>
#include <utility>

#include "platform/basekit/logger/Logger.h"
#include "simcore/NetServices/ServicesConfig.h"

namespace Lobby {

// Shared view of the online environment's state; empty until the online subsystem comes.
struct EnvironmentStatus {};

// Checks the online switches of a command line; true when they hold an error. No online
// switch is known yet: never an error.
inline bool CheckCommandLineOptions(const std::string& commandLine) {
  static_cast<void>(commandLine);
  return false;
}

}  // namespace Lobby

namespace Net {

// The started online platform: the first provider of the configured list that can start.
class Platform {
 public:
  // Null (with an error logged) when no provider of the list can start here.
  static Platform* StartUp(const Services::Config& config) {
    // "default" stands for every provider in order of preference.
    const std::string list = config.m_Providers == "default" ? std::string("steam,eos,kem,null") : config.m_Providers;
    std::size_t start = 0;
    while (start <= list.size()) {
      const std::size_t comma = list.find(',', start);
      const std::string name =
          list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (Services::IsProviderAvailable(name)) {
        SC_LOG_INFO("Net: online platform '{}' started", name);
        return new Platform(name);
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    SC_LOG_ERROR("Net: no online provider of '{}' can start here", list);
    return nullptr;
  }
  // Null is ignored.
  static void ShutDown(Platform* platform) { delete platform; }

  const std::string& GetProviderName() const { return m_Provider; }

 private:
  explicit Platform(std::string provider) : m_Provider(std::move(provider)) {}
  std::string m_Provider;
};

namespace Services {

// What the game's tick updates each frame; the null provider has nothing to update.
class Frame {
 public:
  void Update() {}
};

// The started online services over a platform.
class Instance {
 public:
  // Null when `platform` is null.
  static Instance* StartUp(Platform* platform, const Config& config) {
    if (!platform) return nullptr;
    return new Instance(config);
  }
  // Null is ignored.
  static void ShutDown(Instance* services) { delete services; }

  Frame* GetFrame() { return &m_Frame; }
  const Config& GetConfig() const { return m_Config; }
  // The signed-in local user: the platform's name for it (may be empty) and its 64-bit
  // number. False when no user is known (the "null" provider never has one).
  bool GetLocalUser(std::string& name, unsigned long long& id) const {
    name.clear();
    id = 0;
    return false;
  }

 private:
  explicit Instance(const Config& config) : m_Config(config) {}
  Config m_Config;
  Frame m_Frame;
};

}  // namespace Services
}  // namespace Net
