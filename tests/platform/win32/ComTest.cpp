#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/Com.h"

namespace {

// Each case runs on a fresh thread: the count is per thread.
template <class Fn>
void OnFreshThread(Fn fn) {
  std::thread(fn).join();
}

TEST(Com, StartsAreCountedPerThread) {
  OnFreshThread([] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    // Another thread has its own count.
    OnFreshThread([] {
      EXPECT_EQ(CoInitialize(nullptr), S_OK);
      CoUninitialize();
    });
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);  // one start left
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);  // back to none
    CoUninitialize();
  });
}

TEST(Com, UninitialiseWithoutStartIsHarmless) {
  OnFreshThread([] {
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
  });
}

TEST(Com, OtherThreadingModelIsRefusedAndNotCounted) {
  OnFreshThread([] {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    // The refused call took no start, so the thread has none now and may pick again.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  });
}

}  // namespace
