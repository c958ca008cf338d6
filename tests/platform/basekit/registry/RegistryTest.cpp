#include "platform/basekit/registry/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/ExpectLog.h"

namespace {

// Categories far from the engine's own (enumeration proxies use 5), one per test.
constexpr std::uint32_t kCatBasic = 9001;
constexpr std::uint32_t kCatReplace = 9002;
constexpr std::uint32_t kCatReentrant = 9003;
constexpr std::uint32_t kCatThreads = 9004;
constexpr std::uint32_t kCatBad = 9005;

struct Tracked {
  int* releases;
};
void ReleaseTracked(void* p) {
  auto* t = static_cast<Tracked*>(p);
  ++*t->releases;
  delete t;
}
void ReleaseNothing(void*) {}

TEST(Registry, GetHasRemoveByCategoryAndName) {
  int releases = 0;
  auto* a = new Tracked{&releases};
  EXPECT_FALSE(registry::core::has(kCatBasic, "Alpha"));
  EXPECT_EQ(registry::core::get(kCatBasic, "Alpha"), nullptr);
  ASSERT_TRUE(registry::core::set(kCatBasic, "Alpha", a, &ReleaseTracked));
  EXPECT_TRUE(registry::core::has(kCatBasic, "Alpha"));
  EXPECT_EQ(registry::core::get(kCatBasic, "Alpha"), a);
  // Names are exact and categories separate.
  EXPECT_FALSE(registry::core::has(kCatBasic, "alpha"));
  EXPECT_FALSE(registry::core::has(kCatBasic + 100, "Alpha"));
  EXPECT_EQ(registry::core::count(kCatBasic), 1u);

  EXPECT_TRUE(registry::core::remove(kCatBasic, "Alpha"));
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(registry::core::has(kCatBasic, "Alpha"));
  EXPECT_FALSE(registry::core::remove(kCatBasic, "Alpha"));
  EXPECT_EQ(releases, 1);
}

TEST(Registry, ReplacingReleasesTheOldInstanceOnly) {
  int releasesA = 0, releasesB = 0;
  auto* a = new Tracked{&releasesA};
  auto* b = new Tracked{&releasesB};
  registry::core::set(kCatReplace, "Slot", a, &ReleaseTracked);
  registry::core::set(kCatReplace, "Slot", b, &ReleaseTracked);
  EXPECT_EQ(releasesA, 1);
  EXPECT_EQ(releasesB, 0);
  EXPECT_EQ(registry::core::get(kCatReplace, "Slot"), b);

  // Storing the same instance again must not free what stays registered.
  registry::core::set(kCatReplace, "Slot", b, &ReleaseTracked);
  EXPECT_EQ(releasesB, 0);
  EXPECT_EQ(registry::core::get(kCatReplace, "Slot"), b);

  registry::core::remove(kCatReplace, "Slot");
  EXPECT_EQ(releasesB, 1);
}

// A release function that uses the registry itself (an owner dropping its dependents).
void ReleaseAndRemoveSibling(void*) { registry::core::remove(kCatReentrant, "Sibling"); }

TEST(Registry, ReleaseFunctionMayUseTheRegistry) {
  int releases = 0;
  registry::core::set(kCatReentrant, "Sibling", new Tracked{&releases}, &ReleaseTracked);
  static int owner = 0;
  registry::core::set(kCatReentrant, "Owner", &owner, &ReleaseAndRemoveSibling);
  EXPECT_TRUE(registry::core::remove(kCatReentrant, "Owner"));
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(registry::core::count(kCatReentrant), 0u);
}

TEST(Registry, NullNameOrInstanceIsRefused) {
  static int value = 0;
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
  EXPECT_FALSE(registry::core::set(kCatBad, nullptr, &value, &ReleaseNothing));
  EXPECT_FALSE(registry::core::set(kCatBad, "Null", nullptr, &ReleaseNothing));
  EXPECT_FALSE(registry::core::has(kCatBad, nullptr));
  EXPECT_EQ(registry::core::get(kCatBad, nullptr), nullptr);
  EXPECT_EQ(registry::core::count(kCatBad), 0u);
}

TEST(Registry, ConcurrentWritersKeepEveryEntry) {
  constexpr int kThreads = 4, kPerThread = 200;
  std::vector<std::thread> threads;
  static int value = 0;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i);
        registry::core::set(kCatThreads, name.c_str(), &value, &ReleaseNothing);
        registry::core::has(kCatThreads, name.c_str());
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(registry::core::count(kCatThreads), static_cast<std::uint32_t>(kThreads * kPerThread));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      registry::core::remove(kCatThreads, ("t" + std::to_string(t) + "_" + std::to_string(i)).c_str());
    }
  }
  EXPECT_EQ(registry::core::count(kCatThreads), 0u);
}

}  // namespace
