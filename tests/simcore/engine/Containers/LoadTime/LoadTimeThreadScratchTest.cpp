#include <gtest/gtest.h>

#include <thread>

#include "simcore/engine/Containers/LoadTimeThreadScratch.h"

namespace {

void ScratchExpectFresh(const LoadTimeThreadScratch& s) {
  EXPECT_TRUE(s.animEditor.empty());
  EXPECT_FALSE(s.animEditor.is_dynamic());
  EXPECT_EQ(s.animEditor.mem_owner(), EMem::MEM_ANIM_EDITOR);
  for (const auto& v : s.navBuild) {
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(v.is_dynamic());
    EXPECT_EQ(v.data(), nullptr);
    EXPECT_EQ(v.mem_owner(), EMem::MEM_NAVMESH_BUILD);
  }
  EXPECT_FALSE(s.navBuildInline.is_dynamic());
  EXPECT_EQ(s.navBuildInline.mem_owner(), EMem::MEM_NAVMESH_BUILD);
  EXPECT_FALSE(s.multisphere.is_dynamic());
  EXPECT_EQ(s.multisphere.mem_owner(), EMem::MEM_MULTISPHERE);
  for (const auto& r : s.flaggedPairs) {
    EXPECT_EQ(r.first, 0u);
    EXPECT_EQ(r.second, 0u);
    EXPECT_EQ(r.flag, 1u);
  }
  for (auto w : s.zeroTriple.words) EXPECT_EQ(w, 0u);
  for (auto b : s.clearedBlock.bytes) EXPECT_EQ(b, 0u);
  EXPECT_EQ(s.clearedBlock.next, 1u);
}

TEST(LoadTimeThreadScratchTest, EachThreadGetsItsOwnFreshSetOnce) {
  LoadTimeThreadScratch* mine = &GetThreadScratch();
  EXPECT_EQ(&GetThreadScratch(), mine);
  EXPECT_TRUE(HasThreadScratch());

  LoadTimeThreadScratch* theirs = nullptr;
  bool builtBefore = true;
  std::thread worker([&] {
    builtBefore = HasThreadScratch();
    LoadTimeThreadScratch& s = GetThreadScratch();
    theirs = &s;
    ScratchExpectFresh(s);
    // Fill every container past its inline slots; the thread's end must release them
    // (the sanitizer build reports a leak otherwise).
    for (int i = 0; i < 100; ++i) {
      s.animEditor.push_back(nullptr);
      s.navBuild[2].push_back(nullptr);
      s.navBuildInline.push_back(nullptr);
      s.multisphere.push_back(nullptr);
    }
    EXPECT_EQ(&GetThreadScratch(), &s);
    EXPECT_EQ(s.animEditor.mem_owner(), EMem::MEM_ANIM_EDITOR);  // kept when leaving the slots
  });
  worker.join();
  EXPECT_FALSE(builtBefore);
  EXPECT_NE(theirs, mine);
}

}  // namespace
