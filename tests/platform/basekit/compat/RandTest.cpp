#include "platform/basekit/compat/Rand.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<int> DrawRand(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(crt::rand());
  return out;
}

TEST(CrtRand, SequencesMatchTheWindowsRuntime) {
  crt::srand(1);
  EXPECT_EQ(DrawRand(6), (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724}));
  crt::srand(0);
  EXPECT_EQ(DrawRand(6), (std::vector<int>{38, 7719, 21238, 2437, 8855, 11797}));
}

TEST(CrtRand, StaysInRangeAndReseedRepeats) {
  crt::srand(12345);
  const std::vector<int> first = DrawRand(1000);
  for (int v : first) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, crt::RAND_MAX_MSVC);
  }
  crt::srand(12345);
  EXPECT_EQ(DrawRand(1000), first);
}

TEST(CrtRand, StateIsPerThread) {
  crt::srand(0);
  crt::rand();  // advance this thread's state
  std::vector<int> fromOtherThread;
  std::thread worker([&] { fromOtherThread = DrawRand(3); });  // never seeded: seed 1
  worker.join();
  EXPECT_EQ(fromOtherThread, (std::vector<int>{41, 18467, 6334}));
  // The worker's draws did not move this thread's sequence.
  EXPECT_EQ(DrawRand(2), (std::vector<int>{7719, 21238}));
}

}  // namespace
