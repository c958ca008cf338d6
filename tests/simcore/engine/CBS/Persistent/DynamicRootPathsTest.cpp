#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

namespace {

using cbs::CPcidPath;
using cbs::pcid_t;
using cbs::ps::CStorage;

TEST(StorageDynamicRootPaths, FirstPathForAGuidStays) {
  CStorage& storage = CStorage::GetInstance();
  // A sandbox root that places 0xEC01, so paths below it have guids of their own (without
  // root info every path would share the bare offset basis). No other test records these.
  cbs::Prefab sandbox{"drp_sandbox", nullptr, EMem::TYPE{}};
  cbs::PrefabEntityComponent rootElement;
  rootElement.m_PcId = pcid_t{0xEC01u};
  sandbox.AddPrefabComponent(&rootElement);
  storage.Initialize(nullptr, &sandbox);

  const CPcidPath first(1u, 0xEC01u, 0xEC02u);
  const std::uint64_t guid = cbs::ps::PathToGuid(first);
  ASSERT_NE(guid, 0xcbf29ce484222325ull);
  EXPECT_EQ(storage.FindDynamicRootPath(guid), nullptr);
  storage.NotifyMoveToDynamicRoot(first);
  ASSERT_NE(storage.FindDynamicRootPath(guid), nullptr);
  EXPECT_EQ(storage.FindDynamicRootPath(guid)->Length(), 3u);

  // The same path again (same guid) keeps the first record; paths of fewer than two ids
  // name no entity and record nothing.
  storage.NotifyMoveToDynamicRoot(CPcidPath(1u, 0xEC01u, 0xEC02u));
  storage.NotifyMoveToDynamicRoot(CPcidPath());
  storage.NotifyMoveToDynamicRoot(CPcidPath(pcid_t{1}));
  EXPECT_EQ((*storage.FindDynamicRootPath(guid))[2], pcid_t{0xEC02u});
  EXPECT_EQ(storage.FindDynamicRootPath(cbs::CEntity::kNoGuid), nullptr);
  storage.Initialize(nullptr, nullptr);
}

}  // namespace
