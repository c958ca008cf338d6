#include "platform/basekit/thread/SpinLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Many short critical sections from several threads must lose no update.
template <class Lock>
long long CountUnder(Lock& lock, bool nested) {
  long long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        std::lock_guard<Lock> outer(lock);
        if (nested) {
          std::lock_guard<Lock> inner(lock);
          ++counter;
        } else {
          ++counter;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  return counter;
}

TEST(SpinLock, PlainLockSerialisesAndIsNotRecursive) {
  sp_spincriticalsection lock;
  EXPECT_EQ(CountUnder(lock, false), 80000);
  ASSERT_TRUE(lock.try_lock());
  EXPECT_FALSE(lock.try_lock());
  lock.unlock();
  EXPECT_TRUE(lock.try_lock());
  lock.unlock();
}

TEST(SpinLock, RecursiveLockCountsDepthPerOwner) {
  sp_spincriticalsection_rec lock;
  EXPECT_EQ(lock.owner(), -1);
  EXPECT_EQ(CountUnder(lock, true), 80000);
  EXPECT_EQ(lock.owner(), -1);

  lock.lock();
  EXPECT_TRUE(lock.try_lock());
  EXPECT_EQ(lock.depth(), 2);
  bool otherGot = true;
  std::thread([&] { otherGot = lock.try_lock(); }).join();
  EXPECT_FALSE(otherGot);
  lock.unlock();
  EXPECT_NE(lock.owner(), -1);  // still held once
  lock.unlock();
  EXPECT_EQ(lock.owner(), -1);
  std::thread([&] {
    otherGot = lock.try_lock();
    if (otherGot) lock.unlock();
  }).join();
  EXPECT_TRUE(otherGot);
}

TEST(SpinLock, AutoCriticalSectionIsReadyAndRecursive) {
  static sp_autocriticalsection lock;  // usable as a static without set-up
  EXPECT_EQ(CountUnder(lock, true), 80000);
}

}  // namespace
