#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"

namespace {

using cbs::CEntity;
using cbs::CEntityMgr;
using cbs::pcid_t;
constexpr std::uint64_t kNone = CEntity::kNoGuid;

// Plain FNV-1a over explicit bytes, written out independently of the engine's mixing.
std::uint64_t ReferenceFnv(std::uint64_t h, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(EntityGuidDerivation, IdIsMixedMostSignificantByteFirst) {
  constexpr std::uint64_t kParent = 0xcbf29ce484222325ull;
  EXPECT_EQ(CEntity::CalcGuidNoForced(kParent, pcid_t{0x01020304}), ReferenceFnv(kParent, {1, 2, 3, 4}));
  cbs::CPcidPath path(pcid_t{0x0A000001});
  path += pcid_t{0xFF};
  EXPECT_EQ(CEntity::CalcGuidNoForced(kParent, path), ReferenceFnv(kParent, {0x0A, 0, 0, 1, 0, 0, 0, 0xFF}));
}

TEST(EntityGuidDerivation, EmptyPathKeepsParentAndNoParentGivesNoGuid) {
  const cbs::CPcidPath empty;
  EXPECT_EQ(CEntity::CalcGuidNoForced(42, empty), 42u);
  EXPECT_EQ(CEntity::CalcGuidNoForced(kNone, empty), kNone);
  EXPECT_EQ(CEntity::CalcGuidNoForced(kNone, pcid_t{7}), kNone);
  EXPECT_EQ(CEntity::CalcDynamicGuid(kNone, pcid_t{7}, 3), kNone);
}

TEST(EntityGuidDerivation, DynamicGuidMixesCounterHalvesWithIdAndSalt) {
  constexpr std::uint64_t kParent = 1000;
  const std::uint64_t n = 0x00000002'00000005ull;
  // High half 2 XOR id 0x10 = 0x12; low half 5 XOR 0x255EBA15 = 0x255EBA10.
  const std::uint64_t expected = ReferenceFnv(ReferenceFnv(kParent, {0, 0, 0, 0x12}), {0x25, 0x5E, 0xBA, 0x10});
  EXPECT_EQ(CEntity::CalcDynamicGuid(kParent, pcid_t{0x10}, n), expected);
  EXPECT_NE(CEntity::CalcDynamicGuid(kParent, pcid_t{0x10}, n + 1), expected);
}

TEST(EntityGuidTable, LastRegisteredWinsAndEarlierReturnsAfterDestruction) {
  constexpr std::uint64_t kGuid = 0x5151'0000'0000'0001ull;
  CEntity older;
  older.SetGuid(kGuid);
  auto newer = std::make_unique<CEntity>();
  newer->SetGuid(kGuid);
  EXPECT_EQ(CEntityMgr::FindByGuid(kGuid), newer.get());
  newer->OnDestroy();
  EXPECT_EQ(CEntityMgr::FindByGuid(kGuid), &older);
  EXPECT_EQ(CEntityMgr::FindByGuid(kNone), nullptr);
}

TEST(EntityGuidTable, SettingSameGuidTwiceKeepsOneEntry) {
  constexpr std::uint64_t kGuid = 0x5151'0000'0000'0002ull;
  CEntity entity;
  entity.SetGuid(kGuid);
  entity.SetGuid(kGuid);
  CEntityMgr::RegisterGuid(&entity);
  EXPECT_EQ(CEntityMgr::CountEntries(kGuid), 1u);
}

// The guid used to be stored without touching the table: the entity stayed listed under its
// old guid and that entry dangled once the entity was freed.
TEST(EntityGuidTable, ChangingGuidLeavesNoEntryUnderTheOldOne) {
  constexpr std::uint64_t kOld = 0x5151'0000'0000'0003ull;
  constexpr std::uint64_t kNew = 0x5151'0000'0000'0004ull;
  {
    CEntity entity;
    entity.SetGuid(kOld);
    entity.SetGuid(kNew, true);
    EXPECT_EQ(CEntityMgr::FindByGuid(kOld), nullptr);
    EXPECT_EQ(CEntityMgr::FindByGuid(kNew), &entity);
    EXPECT_TRUE(entity.AnyEntityFlagSet(cbs::FEntity::HAS_DYNAMIC_GUID));
    entity.SetGuid(kNone);
    EXPECT_EQ(CEntityMgr::FindByGuid(kNew), nullptr);
    EXPECT_FALSE(entity.AnyEntityFlagSet(cbs::FEntity::HAS_DYNAMIC_GUID));
    entity.SetGuid(kNew);
  }
  EXPECT_EQ(CEntityMgr::FindByGuid(kOld), nullptr);
  EXPECT_EQ(CEntityMgr::FindByGuid(kNew), nullptr);
}

TEST(EntityGuidTable, GuidsSharingABucketAreToldApart) {
  constexpr std::uint64_t kA = 0x0000'0000'0000'0777ull;
  constexpr std::uint64_t kB = 0x0000'2000'0000'0777ull;  // high half adds 0x2000: same bucket
  static_assert(CEntityMgr::BucketIndex(kA) == CEntityMgr::BucketIndex(kB));
  CEntity a;
  CEntity b;
  a.SetGuid(kA);
  b.SetGuid(kB);
  EXPECT_EQ(CEntityMgr::FindByGuid(kA), &a);
  EXPECT_EQ(CEntityMgr::FindByGuid(kB), &b);
  a.SetGuid(kNone);
  EXPECT_EQ(CEntityMgr::FindByGuid(kA), nullptr);
  EXPECT_EQ(CEntityMgr::FindByGuid(kB), &b);
}

TEST(EntityGuidTable, RecursiveDerivationGivesElementlessChildrenTheParentGuid) {
  constexpr std::uint64_t kGuid = 0x5151'0000'0000'0005ull;
  CEntity root;
  CEntity child;
  CEntity grandchild;
  ASSERT_TRUE(root.AddComponent(&child, false));
  ASSERT_TRUE(child.AddComponent(&grandchild, false));
  root.CalcAndSetGuid(true, false);  // a root has no parent: nothing
  EXPECT_EQ(root.GetGuid(), kNone);

  root.SetGuid(kGuid);
  child.CalcAndSetGuid(true, true);
  EXPECT_EQ(child.GetGuid(), kGuid);
  EXPECT_EQ(grandchild.GetGuid(), kGuid);
  EXPECT_TRUE(grandchild.AnyEntityFlagSet(cbs::FEntity::HAS_DYNAMIC_GUID));
  EXPECT_EQ(CEntityMgr::FindByGuid(kGuid), &grandchild);

  child.CalcAndSetGuid(std::uint64_t{kGuid}, false);
  EXPECT_EQ(child.GetGuid(), CEntity::CalcGuidNoForced(kGuid, pcid_t{0}));
  child.RemoveComponent(&grandchild, false);
  root.RemoveComponent(&child, false);
}

}  // namespace
