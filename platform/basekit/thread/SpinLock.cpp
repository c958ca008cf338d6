#include "platform/basekit/thread/SpinLock.h"

#include <sched.h>

#include "platform/basekit/thread/SpThread.h"

namespace {

// One waiting round: eight pauses, or the rest of the time slice every 256th round.
void SpinRound(std::uint32_t& round) {
  if ((++round & 255u) == 0) {
    sched_yield();
    return;
  }
  for (int i = 0; i < 8; ++i) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

}  // namespace

void sp_spincriticalsection::LockContended() {
  std::uint32_t round = 0;
  for (;;) {
    SpinRound(round);
    if (m_Word.load(std::memory_order_relaxed) == 0 && try_lock()) return;
  }
}

bool sp_spincriticalsection_rec::try_lock() {
  const auto self = static_cast<std::int32_t>(sp_thread::current_thread_id());
  if (m_Owner.load(std::memory_order_relaxed) == self) {
    ++m_Depth;
    return true;
  }
  std::int32_t expected = -1;
  if (!m_Owner.compare_exchange_strong(expected, self, std::memory_order_acquire,
                                       std::memory_order_relaxed)) {
    return false;
  }
  m_Depth = 1;
  return true;
}

void sp_spincriticalsection_rec::lock() {
  const auto self = static_cast<std::int32_t>(sp_thread::current_thread_id());
  if (m_Owner.load(std::memory_order_relaxed) == self) {
    ++m_Depth;
    return;
  }
  std::uint32_t round = 0;
  for (;;) {
    std::int32_t expected = -1;
    if (m_Owner.load(std::memory_order_relaxed) == -1 &&
        m_Owner.compare_exchange_weak(expected, self, std::memory_order_acquire,
                                      std::memory_order_relaxed)) {
      m_Depth = 1;
      return;
    }
    SpinRound(round);
  }
}

void sp_spincriticalsection_rec::unlock() {
  if (--m_Depth == 0) m_Owner.store(-1, std::memory_order_release);
}
