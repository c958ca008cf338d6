#pragma once
// Short locks for data held for a few instructions. Waiting threads spin with pause
// instructions and give up their time slice every 256th round; none of them sleeps in the
// kernel, so hold them only briefly. All three meet the standard Lockable shape
// (std::lock_guard works).
#include <atomic>
#include <cstdint>
#include <mutex>

// A 32-bit word: 0 free, 1 held. Not recursive. The uncontended take is inline: pool
// allocations and release lists take one per object, and a call through the dynamic
// linker's stubs cost about as much as the locked exchange itself.
class sp_spincriticalsection {
 public:
  void lock() {
    if (!try_lock()) LockContended();
  }
  // False when held (by anyone, the caller included).
  bool try_lock() {
    std::uint32_t expected = 0;
    return m_Word.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                          std::memory_order_relaxed);
  }
  void unlock() { m_Word.store(0, std::memory_order_release); }

 private:
  // Waits until the word is free, then takes it.
  void LockContended();
  std::atomic<std::uint32_t> m_Word{0};
};

// Recursive: the owner's thread id (-1 when free) and a depth; the owner may lock again.
class sp_spincriticalsection_rec {
 public:
  void lock();
  // True when taken or already owned by the caller; false when another thread owns it.
  bool try_lock();
  // Only the owner may unlock; the lock is free once the depth is back at 0.
  void unlock();
  std::int32_t owner() const { return m_Owner.load(std::memory_order_relaxed); }
  std::int32_t depth() const { return m_Depth; }

 private:
  std::atomic<std::int32_t> m_Owner{-1};
  std::int32_t m_Depth = 0;
};

// A critical section that is ready once constructed (usable as a static) and recursive,
// as Windows critical sections are.
class sp_autocriticalsection {
 public:
  void lock() { m_Mutex.lock(); }
  bool try_lock() { return m_Mutex.try_lock(); }
  void unlock() { m_Mutex.unlock(); }

 private:
  std::recursive_mutex m_Mutex;
};
