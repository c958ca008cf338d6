#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
#include "tests/support/ExpectLog.h"

namespace {

int AnimPacksOpenEverything(const char*, int, bool& streamingCache) {
  streamingCache = false;
  return 0;
}

TEST(AnimFileManagerPacks, PacksLoadOnlyWhileOpenForLoadingAndThroughARuntime) {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  CResourceLoadingRuntime::SetPackOpener(&AnimPacksOpenEverything);
  CResourceLoadingRuntime* runtime = CResourceLoadingRuntime::Create(false);
  {
    qe::test::ExpectLog error(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(anims.LoadAnimRpack("common_anims").m_Loaded);  // not open for packs
  }
  anims.OpenForRpackLoading();
  EXPECT_FALSE(anims.LoadAnimRpack("common_anims").m_Loaded);  // no runtime yet
  res::SetIResourceLoadingRuntime(runtime);
  EXPECT_TRUE(anims.LoadAnimRpack("Common_Anims").m_Loaded);
  EXPECT_FALSE(anims.LoadAnimRpack(nullptr).m_Loaded);
  anims.CloseForRpackLoading();
  EXPECT_EQ(runtime->GetLoadedPackCount(), 1u);
  res::SetIResourceLoadingRuntime(nullptr);
  CResourceLoadingRuntime::Destroy(runtime);
  CResourceLoadingRuntime::SetPackOpener(nullptr);
}

TEST(AnimFileManagerPacks, KeepAllResourcesNestsAndAnExtraPopIsIgnored) {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  const int depth = anims.GetKeepAllResourcesDepth();
  anims.PushKeepAllResources();
  anims.PushKeepAllResources();
  anims.PopKeepAllResources();
  EXPECT_EQ(anims.GetKeepAllResourcesDepth(), depth + 1);
  anims.PopKeepAllResources();
  if (depth == 0) {
    qe::test::ExpectLog error(core::logger::MessageSeverity::Error, 1);
    anims.PopKeepAllResources();
    EXPECT_EQ(anims.GetKeepAllResourcesDepth(), 0);
  }
}

TEST(AnimFileManagerPacks, DeletingAllBanksKeepsTheOnesModelsHold) {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  ASSERT_TRUE(anims.RegisterSequenceBank("held.seq", std::make_unique<AnimBankContainer>()));
  ASSERT_TRUE(anims.RegisterSequenceBank("idle.seq", std::make_unique<AnimBankContainer>()));
  Anim::CLegacySequenceBank* held = anims.OpenSequenceBank_Legacy("held.seq", "", false);
  ASSERT_NE(held, nullptr);
  {
    qe::test::ExpectLog warn(core::logger::MessageSeverity::Warning, 1);
    anims.DeleteAllBanks();
  }
  EXPECT_TRUE(anims.IsValidSequenceBank("held.seq"));
  EXPECT_FALSE(anims.IsValidSequenceBank("idle.seq"));
  EXPECT_TRUE(anims.CloseSequenceBank_Legacy(held->GetBankContainer()));
  anims.DeleteAllBanks();
  EXPECT_FALSE(anims.IsValidSequenceBank("held.seq"));
}

TEST(AnimFileManagerPacks, PopulatingListsMapOnlyOnceLoaded) {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  anims.AddStreamingCachePopulatingList("crowd");
  EXPECT_EQ(anims.MapStreamingCachePopulatingList("crowd"), -1);
  anims.LoadStreamingCachePopulatingLists();
  const int id = anims.MapStreamingCachePopulatingList("crowd");
  ASSERT_GE(id, 0);
  EXPECT_FALSE(anims.StartPopulatingStreamingCache(id + 100));
  EXPECT_TRUE(anims.StartPopulatingStreamingCache(id));
  EXPECT_EQ(anims.GetPopulatingList(), id);
  anims.StopPopulatingStreamingCache(id);
  EXPECT_EQ(anims.GetPopulatingList(), -1);
}

}  // namespace
