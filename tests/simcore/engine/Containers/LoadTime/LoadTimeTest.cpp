#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/basekit/memory/EMem.h"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeJournal.h"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeProbe.h"

namespace {

using Journal = std::vector<std::string>;

const Journal kFirstBuilt = {"+first.A.1", "lock.used_early", "+first.A.2", "+first.B.table", "+first.B.1",
                             "+first.C.table", "+first.C.1", "+first.C.2"};
const Journal kFirstDestroyed = {"-first.C.2", "-first.C.1", "-first.C.table", "-first.B.1", "-first.B.table",
                                 "-first.A.2", "-first.A.1"};

void* LoadTimeOpen(const char* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  return handle;
}

template <class Fn>
Fn LoadTimeSymbol(void* handle, const char* name) {
  void* sym = dlsym(handle, name);
  EXPECT_NE(sym, nullptr) << name;
  return reinterpret_cast<Fn>(sym);
}

// Every test starts and ends with no test library loaded.
class LoadTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { qe::test::LoadTimeJournalTake(); }
};

TEST_F(LoadTimeTest, UnitsBuildInLinkOrderAndDieInReverse) {
  void* first = LoadTimeOpen(QE_LOADTIME_FIRST_LIB);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(qe::test::LoadTimeJournalTake(), kFirstBuilt);
  ASSERT_EQ(dlclose(first), 0);
  EXPECT_EQ(qe::test::LoadTimeJournalTake(), kFirstDestroyed);
}

TEST_F(LoadTimeTest, DependentLibraryBuildsAfterAndDiesBeforeItsDependency) {
  void* second = LoadTimeOpen(QE_LOADTIME_SECOND_LIB);
  ASSERT_NE(second, nullptr);
  Journal want = kFirstBuilt;
  want.insert(want.end(), {"+second.A.table", "+second.A.1", "+second.B.1"});
  EXPECT_EQ(qe::test::LoadTimeJournalTake(), want);

  auto uses = LoadTimeSymbol<const char* (*)()>(second, "LoadTimeSecondUsesFirst");
  EXPECT_STREQ(uses(), "a name long enough to need heap storage");

  ASSERT_EQ(dlclose(second), 0);
  want = {"-second.B.1", "-second.A.1", "-second.A.table"};
  want.insert(want.end(), kFirstDestroyed.begin(), kFirstDestroyed.end());
  EXPECT_EQ(qe::test::LoadTimeJournalTake(), want);
}

TEST_F(LoadTimeTest, ConstantsAndEmptyContainersAreValidAfterLoad) {
  void* first = LoadTimeOpen(QE_LOADTIME_FIRST_LIB);
  ASSERT_NE(first, nullptr);
  std::uint32_t length = 99;
  const char* empty = LoadTimeSymbol<const char* (*)(std::uint32_t*)>(first, "LoadTimeFirstEmptyText")(&length);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_STREQ(empty, "");
  EXPECT_STREQ(LoadTimeSymbol<const char* (*)()>(first, "LoadTimeFirstLongText")(),
               "a name long enough to need heap storage");
  std::uint32_t size = 99;
  EXPECT_EQ(LoadTimeSymbol<int (*)(std::uint32_t*)>(first, "LoadTimeFirstVectorOwner")(&size),
            EMem::MEM_NAVMESH_BUILD);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(dlclose(first), 0);
  qe::test::LoadTimeJournalTake();
}

TEST_F(LoadTimeTest, ThreadStartedAfterLoadGetsEmptyScratchReleasedAtItsEnd) {
  void* first = LoadTimeOpen(QE_LOADTIME_FIRST_LIB);
  ASSERT_NE(first, nullptr);
  qe::test::LoadTimeJournalTake();
  auto probeFn = LoadTimeSymbol<LoadTimeScratchProbe (*)()>(first, "LoadTimeFirstProbeScratch");

  LoadTimeScratchProbe firstCall{}, secondCall{}, otherThread{};
  std::thread worker([&] {
    firstCall = probeFn();
    secondCall = probeFn();
  });
  worker.join();
  EXPECT_TRUE(firstCall.empty);
  EXPECT_TRUE(firstCall.inlineMode);
  EXPECT_EQ(firstCall.inlineOwner, EMem::MEM_MULTISPHERE);
  EXPECT_EQ(firstCall.heapOwner, EMem::MEM_NAVMESH_BUILD);
  // The same set on the thread's second call: built once per thread, now filled.
  EXPECT_TRUE(secondCall.sameOnSecondCall);
  EXPECT_FALSE(secondCall.empty);
  EXPECT_EQ(qe::test::LoadTimeJournalTake(), (Journal{"+scratch", "-scratch"}));

  // Another thread starts from a fresh, empty set of its own.
  std::thread other([&] { otherThread = probeFn(); });
  other.join();
  EXPECT_TRUE(otherThread.empty);
  EXPECT_EQ(otherThread.heapOwner, EMem::MEM_NAVMESH_BUILD);

  // With every thread that used the scratch gone, unloading runs the exit list at once.
  qe::test::LoadTimeJournalTake();
  ASSERT_EQ(dlclose(first), 0);
  EXPECT_EQ(qe::test::LoadTimeJournalTake(), kFirstDestroyed);
}

TEST_F(LoadTimeTest, ReloadBuildsEverythingAgain) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    void* first = LoadTimeOpen(QE_LOADTIME_FIRST_LIB);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(qe::test::LoadTimeJournalTake(), kFirstBuilt);
    ASSERT_EQ(dlclose(first), 0);
    EXPECT_EQ(qe::test::LoadTimeJournalTake(), kFirstDestroyed);
  }
}

}  // namespace
