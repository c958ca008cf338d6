#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"

namespace {

using cbs::CPcidPath;
using cbs::pcid_t;
using cbs::ps::CStorage;

TEST(StorageDynamicRootPaths, FirstPathForAGuidStays) {
  CStorage& storage = CStorage::GetInstance();
  // Paths no other test records: root type 1, ids in the 0xEC00 range.
  const CPcidPath first(1u, 0xEC01u, 0xEC02u);
  const std::uint64_t guid = cbs::ps::PathToGuid(first);
  EXPECT_EQ(storage.FindDynamicRootPath(guid), nullptr);
  storage.NotifyMoveToDynamicRoot(first);
  ASSERT_NE(storage.FindDynamicRootPath(guid), nullptr);
  EXPECT_EQ(storage.FindDynamicRootPath(guid)->Length(), 3u);

  // The same path again (same guid) keeps the first record; the empty path records nothing.
  storage.NotifyMoveToDynamicRoot(CPcidPath(1u, 0xEC01u, 0xEC02u));
  storage.NotifyMoveToDynamicRoot(CPcidPath());
  EXPECT_EQ((*storage.FindDynamicRootPath(guid))[2], pcid_t{0xEC02u});
  EXPECT_EQ(storage.FindDynamicRootPath(cbs::ps::PathToGuid(CPcidPath())), nullptr);
}

}  // namespace
