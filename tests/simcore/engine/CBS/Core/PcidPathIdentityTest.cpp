#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Levels/ILevel.h"

namespace {

using cbs::CEntity;
using cbs::CEntityPointer;
using cbs::CPcidPath;
using cbs::PrefabEntityComponent;
using cbs::pcid_t;
using cbs::ps::CStorage;

constexpr std::uint64_t kPiNone = CEntity::kNoGuid;
constexpr std::uint64_t kPiOffsetBasis = 0xcbf29ce484222325ull;
constexpr unsigned kPiLevelId = 0x51;
constexpr std::uint64_t kPiForcedG = 0x6060'0000'0000'0006ull;
constexpr std::uint64_t kPiForcedH = 0x6060'0000'0000'000Aull;
constexpr std::uint64_t kPiForcedC = 0x6060'0000'0000'0014ull;
constexpr std::uint64_t kPiForcedD = 0x6060'0000'0000'0008ull;

// A descriptor derived from the entity component: found by id at the root, never walked into.
class PiDerivedElement final : public PrefabEntityComponent {};

// An element that places no entity.
class PiPlainElement final : public cbs::PrefabElement {
 public:
  pcid_t GetPcId() const override { return pcid_t{0x52}; }
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const cbs::PrefabElement&) const override {
    return kvl::string_base<char>();
  }
};

void PiElement(PrefabEntityComponent& e, unsigned id, cbs::Prefab* placed, std::uint64_t forced = kPiNone) {
  e.m_PcId = pcid_t{id};
  e.m_EntityPrefab = placed;
  e.m_ForcedGuid = forced;
}

CPcidPath PiPath(const std::vector<unsigned>& ids) { return CPcidPath(ids.data(), static_cast<unsigned>(ids.size())); }

// A guid continued over ids, written out with plain FNV-1a steps (most significant byte first).
std::uint64_t PiMix(std::uint64_t h, const std::vector<unsigned>& ids) {
  for (unsigned id : ids)
    for (int shift = 24; shift >= 0; shift -= 8) {
      h ^= (id >> shift) & 0xFFu;
      h *= 0x100000001b3ull;
    }
  return h;
}

// The game root places the level (0x51, prefab L) and a plain element (0x52).
// L: a (5) -> A; f (11, preserves 11/12) -> leaf; g (6, forced) -> A; h (10, forced, places
//    nothing); d (8, derived class, forced) -> A; e (12) -> A, though its live entity was
//    made from A2.
// A: b (7) -> leaf.   A2: c (20, forced) -> leaf.
class PcidPathIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PiElement(m_LevelElement, kPiLevelId, &m_L);
    PiElement(m_A, 5, &m_PrefabA);
    PiElement(m_F, 11, &m_Leaf);
    m_F.m_PreservedPath = CPcidPath(11u, 12u);
    PiElement(m_G, 6, &m_PrefabA, kPiForcedG);
    PiElement(m_H, 10, nullptr, kPiForcedH);
    PiElement(m_D, 8, &m_PrefabA, kPiForcedD);
    PiElement(m_E, 12, &m_PrefabA);
    PiElement(m_B, 7, &m_Leaf);
    PiElement(m_C, 20, &m_Leaf, kPiForcedC);
    m_Game.AddPrefabComponent(&m_Plain);
    m_Game.AddPrefabComponent(&m_LevelElement);
    for (PrefabEntityComponent* e : std::initializer_list<PrefabEntityComponent*>{&m_D, &m_A, &m_F, &m_G, &m_H, &m_E})
      m_L.AddPrefabComponent(e);
    m_PrefabA.AddPrefabComponent(&m_B);
    m_PrefabA2.AddPrefabComponent(&m_C);
    CStorage::GetInstance().Initialize(&m_Game, nullptr);
    CStorage::GetInstance().SetEnabled(true);

    m_Root = ILevel::CalcRootEntityGuid(EEntityRootType::LEVEL_ROOT, pcid_t{kPiLevelId});
    // Guids as the prefab spawner gives them: forced, else the parent's continued over the
    // element's preserved path (its own id when it preserves none).
    m_RootEnt = Spawn(nullptr, m_LevelElement, &m_L, m_Root);
    m_AEnt = Spawn(m_RootEnt, m_A, &m_PrefabA, PiMix(m_Root, {5}));
    m_BEnt = Spawn(m_AEnt, m_B, &m_Leaf, PiMix(m_Root, {5, 7}));
    m_FEnt = Spawn(m_RootEnt, m_F, &m_Leaf, PiMix(m_Root, {11, 12}));
    m_GEnt = Spawn(m_RootEnt, m_G, &m_PrefabA, kPiForcedG);
    m_GbEnt = Spawn(m_GEnt, m_B, &m_Leaf, PiMix(kPiForcedG, {7}));
    m_EEnt = Spawn(m_RootEnt, m_E, &m_PrefabA2, PiMix(m_Root, {12}));
    m_CEnt = Spawn(m_EEnt, m_C, &m_Leaf, kPiForcedC);
  }
  void TearDown() override {
    for (auto it = m_Spawned.rbegin(); it != m_Spawned.rend(); ++it) {
      (*it)->SetGuid(kPiNone);
      CEntity::GetSystemInstance().Release((*it)->GetHandle());
    }
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    CStorage::GetInstance().Initialize(nullptr, nullptr);
    CStorage::GetInstance().SetEnabled(true);
  }
  CEntity* Spawn(CEntity* parent, PrefabEntityComponent& element, cbs::Prefab* prefab, std::uint64_t guid) {
    CEntity* e = CEntity::Create(3);
    e->SetPrefabComponent(&element);
    e->SetPrefab(prefab);
    if (parent != nullptr) parent->AddComponent(e, false);
    e->SetGuid(guid);
    m_Spawned.push_back(e);
    return e;
  }

  cbs::Prefab m_Game{"pi_game", nullptr, EMem::TYPE{}};
  cbs::Prefab m_L{"pi_level", nullptr, EMem::TYPE{}};
  cbs::Prefab m_PrefabA{"pi_a", nullptr, EMem::TYPE{}};
  cbs::Prefab m_PrefabA2{"pi_a2", nullptr, EMem::TYPE{}};
  cbs::Prefab m_Leaf{"pi_leaf", nullptr, EMem::TYPE{}};
  PiPlainElement m_Plain;
  PiDerivedElement m_D;
  PrefabEntityComponent m_LevelElement, m_A, m_F, m_G, m_H, m_E, m_B, m_C;
  std::vector<CEntity*> m_Spawned;
  std::uint64_t m_Root = 0;
  CEntity *m_RootEnt = nullptr, *m_AEnt = nullptr, *m_BEnt = nullptr, *m_FEnt = nullptr, *m_GEnt = nullptr,
          *m_GbEnt = nullptr, *m_EEnt = nullptr, *m_CEnt = nullptr;
};

TEST_F(PcidPathIdentityTest, PrefabIdPathsNameEntitiesAndResolveBack) {
  const unsigned L = kPiLevelId;
  struct Case {
    const char* name;
    std::vector<unsigned> path;
    std::uint64_t want;
    const CEntity* resolves;
  };
  const Case kCases[] = {
      {"level_root", {0, L}, m_Root, m_RootEnt},
      {"child", {0, L, 5}, PiMix(m_Root, {5}), m_AEnt},
      {"nested_prefab", {0, L, 5, 7}, PiMix(m_Root, {5, 7}), m_BEnt},
      {"preserved_path_takes_two_ids", {0, L, 11, 12}, PiMix(m_Root, {11, 12}), m_FEnt},
      {"forced_guid", {0, L, 6}, kPiForcedG, m_GEnt},
      {"below_forced_guid", {0, L, 6, 7}, PiMix(kPiForcedG, {7}), m_GbEnt},
      {"live_entity_prefab_is_walked", {0, L, 12, 20}, kPiForcedC, m_CEnt},
      {"forced_element_placing_nothing", {0, L, 10}, kPiForcedH, nullptr},
      // Parts that cannot be followed: the root guid over the raw ids, forced guids ignored.
      {"unknown_id", {0, L, 99}, PiMix(m_Root, {99}), nullptr},
      {"unknown_id_below_forced", {0, L, 6, 99}, PiMix(m_Root, {6, 99}), nullptr},
      {"no_prefab_to_walk_into", {0, L, 10, 7}, PiMix(m_Root, {10, 7}), nullptr},
      {"derived_element_not_walked", {0, L, 8}, PiMix(m_Root, {8}), nullptr},
      // No root info: the bare offset basis.
      {"no_root_prefab_for_type", {1, L, 5}, kPiOffsetBasis, nullptr},
      {"unknown_root_id", {0, 0x77, 5}, kPiOffsetBasis, nullptr},
      {"root_element_places_no_entity", {0, 0x52}, kPiOffsetBasis, nullptr},
      {"dynamic_root_has_no_root_prefab", {4, L, 3}, kPiOffsetBasis, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CPcidPath path = PiPath(c.path);
    EXPECT_EQ(path.ToGuid(), c.want);
    const CEntityPointer pointer = path.ToPointer();
    EXPECT_EQ(pointer.GetId(), c.want);
    EXPECT_EQ(pointer.is_dynamic(), c.path[0] == 4u);
    EXPECT_EQ(pointer.read_ptr(), c.resolves);
  }
}

TEST_F(PcidPathIdentityTest, PathsOfFewerThanTwoIdsNameNothing) {
  for (const std::vector<unsigned>& ids : {std::vector<unsigned>{}, {0}, {4}}) {
    SCOPED_TRACE(ids.size());
    const CPcidPath path = PiPath(ids);
    EXPECT_EQ(path.ToGuid(), kPiNone);
    const CEntityPointer pointer = path.ToPointer();
    EXPECT_TRUE(pointer.is_empty());
    EXPECT_FALSE(pointer.is_dynamic());
  }
}

TEST_F(PcidPathIdentityTest, EntityPathsResolveBackToTheirEntities) {
  const CStorage& storage = CStorage::GetInstance();
  for (const CEntity* e : {m_RootEnt, m_AEnt, m_BEnt, m_FEnt, m_GEnt, m_GbEnt, m_EEnt, m_CEnt}) {
    SCOPED_TRACE(e->GetGuid());
    const CPcidPath path = storage.FromEntity(cbs::CPointer<CEntity>(e));
    EXPECT_EQ(path.ToGuid(), e->GetGuid());
    EXPECT_EQ(path.ToPointer().read_ptr(), e);
    // The storage's stand-ins answer the same.
    EXPECT_EQ(cbs::ps::PathToGuid(path), e->GetGuid());
    EXPECT_EQ(cbs::ps::PathToPointer(path), path.ToPointer());
  }
}

// Guids derived down the tree from the root's agree with the guids the paths name.
TEST_F(PcidPathIdentityTest, DerivedGuidsMatchPathGuids) {
  std::vector<std::uint64_t> spawned;
  for (CEntity* e : m_Spawned) spawned.push_back(e->GetGuid());
  for (std::size_t i = 1; i < m_Spawned.size(); ++i) m_Spawned[i]->SetGuid(kPiNone);
  for (CEntity* child : {m_AEnt, m_FEnt, m_GEnt, m_EEnt}) child->CalcAndSetGuid(true, false);
  for (std::size_t i = 0; i < m_Spawned.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_Spawned[i]->GetGuid(), spawned[i]);
    EXPECT_EQ(CStorage::GetInstance().FromEntity(cbs::CPointer<CEntity>(m_Spawned[i])).ToGuid(), spawned[i]);
  }

  // From a parent guid: the forced guid wins, else the parent's over the element's own id.
  m_GEnt->CalcAndSetGuid(std::uint64_t{m_Root}, true);
  EXPECT_EQ(m_GEnt->GetGuid(), kPiForcedG);
  EXPECT_TRUE(m_GEnt->AnyEntityFlagSet(cbs::FEntity::HAS_DYNAMIC_GUID));
  m_AEnt->CalcAndSetGuid(std::uint64_t{m_Root}, false);
  EXPECT_EQ(m_AEnt->GetGuid(), PiMix(m_Root, {5}));
}

TEST_F(PcidPathIdentityTest, DisabledStorageLeavesOnlyTheOffsetBasis) {
  CStorage::GetInstance().SetEnabled(false);
  EXPECT_EQ(CPcidPath(0u, kPiLevelId).ToGuid(), kPiOffsetBasis);
  EXPECT_EQ(CPcidPath(0u, kPiLevelId, 5u).ToPointer().read_ptr(), nullptr);
}

// A root element without an entity prefab still gives its root guid; ids below it are raw.
TEST_F(PcidPathIdentityTest, RootElementWithoutPrefabHashesRawIds) {
  m_LevelElement.m_EntityPrefab = nullptr;
  EXPECT_EQ(CPcidPath(0u, kPiLevelId).ToGuid(), m_Root);
  EXPECT_EQ(CPcidPath(0u, kPiLevelId, 6u).ToGuid(), PiMix(m_Root, {6}));
}

}  // namespace
