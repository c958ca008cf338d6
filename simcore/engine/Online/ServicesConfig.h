#pragma once
// Least form of the online services configuration the host hands to IGame::Initialize.
// Only the provider list and the default endpoint exist so far; the online subsystem
// replaces this with its full record.
#include <cstdint>
#include <string>
#include <string_view>

namespace Net::Services {

struct Config {
  // Comma-separated provider names in order of preference; "default" stands for
  // "steam,eos,kem,null".
  std::string m_Providers = "null";
  std::string m_DefaultHost = "127.0.0.1";
  std::uint16_t m_DefaultPort = 6547;
};

// Whether a provider can start on this platform. Only "null" can: no vendor SDK exists
// here. False for any other name.
inline bool IsProviderAvailable(std::string_view name) { return name == "null"; }

}  // namespace Net::Services
