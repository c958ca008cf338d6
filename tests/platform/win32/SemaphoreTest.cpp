#include "platform/win32/Semaphore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Semaphore, WaitsTakeCountsAndReleasesAddThem) {
  HANDLE s = CreateSemaphoreA(nullptr, 2, 3, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 1), WAIT_TIMEOUT);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(s, 3, &previous));
  EXPECT_EQ(previous, 0);
  // Past the maximum: refused and nothing added.
  SetLastError(0);
  EXPECT_FALSE(ReleaseSemaphore(s, 1, &previous));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_FALSE(ReleaseSemaphore(s, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(s));
  EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

struct CountCase {
  const char* name;
  LONG initial;
  LONG maximum;
};
constexpr CountCase kBadCounts[] = {
    {"negative_initial", -1, 5}, {"zero_maximum", 0, 0}, {"initial_above_maximum", 6, 5}};

TEST(Semaphore, InconsistentCountsAreRefused) {
  for (const CountCase& c : kBadCounts) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(CreateSemaphoreA(nullptr, c.initial, c.maximum, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(Semaphore, WorkerPoolHandshake) {
  // The shape of the engine's worker pools: a start and a done semaphore per worker.
  constexpr int kWorkers = 4, kRounds = 50;
  struct Worker {
    HANDLE start, done;
    int runs = 0;
  };
  std::vector<Worker> workers(kWorkers);
  std::vector<std::thread> threads;
  bool stop = false;
  for (Worker& w : workers) {
    w.start = CreateSemaphoreA(nullptr, 0, 65535, nullptr);
    w.done = CreateSemaphoreA(nullptr, 0, 65535, nullptr);
    threads.emplace_back([&w, &stop] {
      for (;;) {
        WaitForSingleObject(w.start, INFINITE);
        if (stop) return;
        ++w.runs;
        ReleaseSemaphore(w.done, 1, nullptr);
      }
    });
  }
  for (int r = 0; r < kRounds; ++r) {
    for (Worker& w : workers) ReleaseSemaphore(w.start, 1, nullptr);
    for (Worker& w : workers) EXPECT_EQ(WaitForSingleObject(w.done, INFINITE), WAIT_OBJECT_0);
  }
  stop = true;
  for (Worker& w : workers) ReleaseSemaphore(w.start, 1, nullptr);
  for (std::thread& t : threads) t.join();
  for (Worker& w : workers) {
    EXPECT_EQ(w.runs, kRounds);
    CloseHandle(w.start);
    CloseHandle(w.done);
  }
}

}  // namespace
