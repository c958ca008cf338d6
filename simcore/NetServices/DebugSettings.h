#pragma once
// The network debug settings record the game and the transport read: the debug socket switch,
// the keep-connections switch (connections are not dropped on time-outs while debugging), two
// further switches and a time-out.
#include <cstdint>

namespace Net {

struct SDebugSettings {
  bool m_DebugSocket = false;
  bool m_KeepConnections = false;
  bool m_Switch3 = false;
  bool m_Switch4 = false;
  std::uint32_t m_TimeoutMs = 0;
};

// The process's record; never fails.
inline SDebugSettings& GetDebugSettings() {
  static SDebugSettings settings;
  return settings;
}

}  // namespace Net
