#pragma once
// The process-wide platform application record the online storage reads: the game's
// language and data root, stored by the game start-up.
#include <string>

namespace Lobby {

struct SAppInfo {
  std::string m_Language;
  std::string m_DataRoot;
};

// The record; never fails. Written on the host thread during start-up only.
inline SAppInfo& GetAppInfo() {
  static SAppInfo s_Info;
  return s_Info;
}

}  // namespace Lobby
