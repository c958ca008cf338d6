#pragma once
// A lock that works before its own load-time initializer has run.
//
// Globals of one unit may be used by initializers of units linked before it. A lock of
// that kind is constant-initialised (all zero, no code), becomes a recursive critical
// section on its first use or at its initializer, whichever comes first, and is torn down
// at unload only when it was ever set up.
#include <atomic>
#include <cstdint>

class LoadTimeLock {
 public:
  constexpr LoadTimeLock() = default;
  LoadTimeLock(const LoadTimeLock&) = delete;
  LoadTimeLock& operator=(const LoadTimeLock&) = delete;
  // Deletes the critical section only when it was set up, then clears the ready state.
  ~LoadTimeLock();

  // Sets up the critical section unless that already happened. Cannot fail.
  void Initialize();
  // Recursive, like every critical section: the owning thread may enter again.
  void Enter();
  void Leave();
  bool IsReady() const { return m_State.load(std::memory_order_acquire) == kReady; }

 private:
  static constexpr std::uint8_t kUnset = 0;
  static constexpr std::uint8_t kStarting = 1;
  static constexpr std::uint8_t kReady = 2;
  static constexpr std::size_t kStorageBytes = 64;

  std::atomic<std::uint8_t> m_State{kUnset};
  alignas(16) unsigned char m_Storage[kStorageBytes] = {};
};

// Holds a LoadTimeLock for one scope.
class LoadTimeLockScope {
 public:
  explicit LoadTimeLockScope(LoadTimeLock& lock) : m_Lock(lock) { m_Lock.Enter(); }
  ~LoadTimeLockScope() { m_Lock.Leave(); }
  LoadTimeLockScope(const LoadTimeLockScope&) = delete;
  LoadTimeLockScope& operator=(const LoadTimeLockScope&) = delete;

 private:
  LoadTimeLock& m_Lock;
};
