#include "simcore/engine/Containers/LoadTimeLock.h"

#include <mutex>
#include <new>
#include <thread>

namespace {
std::recursive_mutex& LoadTimeLockMutex(unsigned char* storage) {
  return *std::launder(reinterpret_cast<std::recursive_mutex*>(storage));
}
}  // namespace

void LoadTimeLock::Initialize() {
  static_assert(sizeof(std::recursive_mutex) <= kStorageBytes);
  static_assert(alignof(std::recursive_mutex) <= 16);
  std::uint8_t state = m_State.load(std::memory_order_acquire);
  if (state == kReady) return;
  if (state == kUnset && m_State.compare_exchange_strong(state, kStarting, std::memory_order_acq_rel)) {
    ::new (static_cast<void*>(m_Storage)) std::recursive_mutex();
    m_State.store(kReady, std::memory_order_release);
    return;
  }
  // Another thread is setting it up; that takes a few instructions.
  while (m_State.load(std::memory_order_acquire) != kReady) std::this_thread::yield();
}

void LoadTimeLock::Enter() {
  Initialize();
  LoadTimeLockMutex(m_Storage).lock();
}

void LoadTimeLock::Leave() { LoadTimeLockMutex(m_Storage).unlock(); }

LoadTimeLock::~LoadTimeLock() {
  if (m_State.load(std::memory_order_acquire) != kReady) return;
  LoadTimeLockMutex(m_Storage).~recursive_mutex();
  m_State.store(kUnset, std::memory_order_release);
}
