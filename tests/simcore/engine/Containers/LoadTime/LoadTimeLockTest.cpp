#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>

#include "simcore/engine/Containers/LoadTimeLock.h"

namespace {

TEST(LoadTimeLockTest, FirstEnterSetsUpAndInitializeKeepsIt) {
  LoadTimeLock lock;
  EXPECT_FALSE(lock.IsReady());
  lock.Enter();
  EXPECT_TRUE(lock.IsReady());
  lock.Enter();  // the owner may enter again
  lock.Leave();
  lock.Initialize();  // a late initializer must not rebuild a held lock
  lock.Leave();
  EXPECT_TRUE(lock.IsReady());
}

TEST(LoadTimeLockTest, ZeroedStorageIsAnUnsetLockAndDestroyingItIsHarmless) {
  // What a global looks like before any initializer: zero bytes.
  alignas(LoadTimeLock) unsigned char raw[sizeof(LoadTimeLock)] = {};
  auto* lock = ::new (raw) LoadTimeLock();
  EXPECT_FALSE(lock->IsReady());
  lock->~LoadTimeLock();
}

TEST(LoadTimeLockTest, ExcludesOtherThreads) {
  LoadTimeLock lock;
  int counter = 0;
  std::atomic<bool> go{false};
  auto work = [&] {
    while (!go.load()) std::this_thread::yield();
    for (int i = 0; i < 20000; ++i) {
      LoadTimeLockScope scope(lock);
      ++counter;
    }
  };
  std::thread a(work), b(work);
  go = true;
  a.join();
  b.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
