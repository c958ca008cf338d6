#pragma once
// The network environment the transport shares process-wide: a reference count and a
// sockets-started flag, guarded by one lock. The first reference creates it; the last
// release cleans the sockets up when they were started (this platform's sockets need no
// library start, so the clean-up only clears the flag).
#include <cstdint>
#include <mutex>

#include "platform/basekit/logger/Logger.h"

namespace Net {

struct SEnvironment {
  std::mutex m_Lock;
  std::int32_t m_RefCount = 0;
  bool m_SocketsStarted = false;
  // Times the environment was created (first reference) and cleaned up (last release).
  std::uint32_t m_Created = 0;
  std::uint32_t m_CleanedUp = 0;
};

// The process's record; never fails.
inline SEnvironment& GetEnvironment() {
  static SEnvironment s_Environment;
  return s_Environment;
}

// Takes a reference; the first one creates the environment. Answers the new count.
inline std::int32_t AcquireEnvironment() {
  SEnvironment& env = GetEnvironment();
  std::lock_guard<std::mutex> lock(env.m_Lock);
  if (env.m_RefCount == 0) ++env.m_Created;
  return ++env.m_RefCount;
}

// Drops a reference; the last one cleans the sockets up when they were started. A release
// without a reference is refused (logged, count stays 0) instead of going negative, which
// would keep every later first reference from creating the environment. Answers the count.
inline std::int32_t ReleaseEnvironment() {
  SEnvironment& env = GetEnvironment();
  std::lock_guard<std::mutex> lock(env.m_Lock);
  if (env.m_RefCount <= 0) {
    SC_LOG_ERROR("Net: network environment released without a reference; ignored");
    return 0;
  }
  if (--env.m_RefCount == 0) {
    if (env.m_SocketsStarted) env.m_SocketsStarted = false;
    ++env.m_CleanedUp;
  }
  return env.m_RefCount;
}

// The references held now.
inline std::int32_t GetEnvironmentRefCount() {
  SEnvironment& env = GetEnvironment();
  std::lock_guard<std::mutex> lock(env.m_Lock);
  return env.m_RefCount;
}

}  // namespace Net
