#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntity;
using cbs::CEntityPointer;
using cbs::CPcidPath;
using cbs::PrefabEntityComponent;
using cbs::pcid_t;
using cbs::ps::CStorage;
using cbs::ps::IStorage;

// A descriptor derived from the entity component: placed in a prefab, it must never be
// taken for the element that places an entity.
class StDerivedElement final : public PrefabEntityComponent {};

std::string StText(const kvl::string_base<char>& s) { return s.c_str(); }

std::vector<unsigned> StIds(const CPcidPath& path) {
  std::vector<unsigned> ids;
  for (std::uint32_t i = 0; i < path.Length(); ++i) ids.push_back(static_cast<unsigned>(path[i]));
  return ids;
}

void StSetElement(PrefabEntityComponent& e, unsigned pcid, const char* name, cbs::Prefab* placed) {
  e.m_PcId = pcid_t{pcid};
  e.m_Name = name;
  e.m_PrefabName = kvl::pstring(name);
  e.m_EntityPrefab = placed;
}

// game root places map m (pcid 100); m's prefab places a (5) after a derived element (6);
// a's prefab places b (7), x (9) and the flattened f (preserved path 11/12).
class StorageTest : public ::testing::Test {
 public:
  void SetUp() override {
    StSetElement(m_MapElement, 100, "m", &m_Map);
    StSetElement(m_Derived, 6, "a", &m_Leaf);
    StSetElement(m_AElement, 5, "a", &m_A);
    StSetElement(m_BElement, 7, "b", &m_Leaf);
    StSetElement(m_XElement, 9, "x", &m_Leaf);
    StSetElement(m_FElement, 11, "", &m_Leaf);
    m_FElement.m_PreservedPath = CPcidPath(11u, 12u);
    m_Game.AddPrefabComponent(&m_MapElement);
    m_Map.AddPrefabComponent(&m_Derived);
    m_Map.AddPrefabComponent(&m_AElement);
    m_A.AddPrefabComponent(&m_BElement);
    m_A.AddPrefabComponent(&m_XElement);
    m_A.AddPrefabComponent(&m_FElement);
    CStorage::GetInstance().Initialize(&m_Game, nullptr);

    m_M = Spawn(nullptr, m_MapElement, &m_Map, {0, 100});
    m_AEnt = Spawn(m_M, m_AElement, &m_A, {0, 100, 5});
    m_B = Spawn(m_AEnt, m_BElement, &m_Leaf, {0, 100, 5, 7});
    m_X = Spawn(m_AEnt, m_XElement, &m_Leaf, {0, 100, 5, 9});
    m_F = Spawn(m_AEnt, m_FElement, &m_Leaf, {0, 100, 5, 11, 12});
  }
  void TearDown() override {
    for (auto it = m_Spawned.rbegin(); it != m_Spawned.rend(); ++it) {
      (*it)->SetGuid(CEntity::kNoGuid);
      CEntity::GetSystemInstance().Release((*it)->GetHandle());
    }
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    CStorage::GetInstance().Initialize(nullptr, nullptr);
  }
  CEntity* Spawn(CEntity* parent, PrefabEntityComponent& element, cbs::Prefab* prefab, std::vector<unsigned> path) {
    CEntity* e = CEntity::Create(3);
    e->SetPrefabComponent(&element);
    e->SetPrefab(prefab);
    if (parent != nullptr) parent->AddComponent(e, false);
    e->SetGuid(cbs::ps::PathToGuid(CPcidPath(path.data(), static_cast<unsigned>(path.size()))));
    m_Spawned.push_back(e);
    return e;
  }
  static cbs::CPointer<CEntity> Handle(const CEntity* e) { return cbs::CPointer<CEntity>(e); }
  static CPcidPath Read(const char* text, bool clear = true) {
    IStorage::FromStringOptions options;
    options.m_ClearOnFailure = clear;
    return CStorage::GetInstance().FromStringPath(text, options);
  }

  cbs::Prefab m_Game{"game", nullptr, EMem::TYPE{}};
  cbs::Prefab m_Map{"m", nullptr, EMem::TYPE{}};
  cbs::Prefab m_A{"a", nullptr, EMem::TYPE{}};
  cbs::Prefab m_Leaf{"leaf", nullptr, EMem::TYPE{}};
  PrefabEntityComponent m_MapElement, m_AElement, m_BElement, m_XElement, m_FElement;
  StDerivedElement m_Derived;
  std::vector<CEntity*> m_Spawned;
  CEntity *m_M = nullptr, *m_AEnt = nullptr, *m_B = nullptr, *m_X = nullptr, *m_F = nullptr;
};

TEST_F(StorageTest, EntityPathsAndGuids) {
  CStorage& s = CStorage::GetInstance();
  EXPECT_EQ(StIds(s.FromEntity(Handle(m_B))), (std::vector<unsigned>{0, 100, 5, 7}));
  EXPECT_EQ(StIds(s.FromEntity(Handle(m_F))), (std::vector<unsigned>{0, 100, 5, 11, 12}));
  EXPECT_TRUE(s.FromEntity(cbs::CPointer<CEntity>()).Empty());
  // The path guid is the guid the entity manager finds the entity under.
  EXPECT_EQ(cbs::ps::PathToPointer(s.FromEntity(Handle(m_X))), CEntityPointer(m_X));
  EXPECT_TRUE(cbs::ps::PathToPointer(CPcidPath()).IsEmpty());
}

TEST_F(StorageTest, WritesEachFormat) {
  struct Case {
    const char* name;
    std::vector<unsigned> path;
    IStorage::EStringPathFormat format;
    const char* want;
  };
  const Case cases[] = {
      {"serializable", {0, 100, 5, 7}, IStorage::Serializable, "m/~5/~7"},
      {"plain", {0, 100, 5, 7}, IStorage::Plain, "m/a/b"},
      {"flattened", {0, 100, 5, 11, 12}, IStorage::Serializable, "m/~5/~11/~12"},
      {"map_only", {0, 100}, IStorage::Serializable, "m"},
      {"root_only", {0}, IStorage::Serializable, ""},
      {"sandbox_root_only", {1}, IStorage::Serializable, "$"},
      {"no_sandbox_raw", {1, 100, 5}, IStorage::Serializable, "$/~100/~5"},
      {"no_sandbox_debug", {1, 100}, IStorage::Debug, "$/<-- NO ENTITY PREFAB/~100"},
      {"no_sandbox_strict", {1, 100}, IStorage::Strict, ""},
      {"unknown_pcid", {0, 100, 77}, IStorage::Serializable, ""},
      {"unknown_pcid_debug", {0, 100, 77, 3}, IStorage::Debug, "m/NO PEC -->/~77/~3"},
      {"derived_element_is_no_match", {0, 100, 6}, IStorage::Serializable, ""},
      {"bad_root_type", {4, 100}, IStorage::Serializable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPcidPath path(c.path.data(), static_cast<unsigned>(c.path.size()));
    EXPECT_EQ(StText(CStorage::GetInstance().ToStringPath(path, c.format)), c.want);
  }
  EXPECT_EQ(StText(CStorage::GetInstance().ToStringPath(CPcidPath(), IStorage::Debug)), "");
}

TEST_F(StorageTest, ReadsGlobalTexts) {
  struct Case {
    const char* text;
    bool clear;
    std::vector<unsigned> want;
  };
  const Case cases[] = {
      {"m/~5/~7", true, {0, 100, 5, 7}},
      {"m/a/b", true, {0, 100, 5, 7}},
      {"m/5/7", true, {0, 100, 5, 7}},
      {"m/a/~11/~12", true, {0, 100, 5, 11, 12}},
      {"m", true, {0, 100}},
      {"m/", true, {0, 100}},
      {"~5", true, {0, 5}},
      {"m//a", false, {0, 100}},
      {"m//a", true, {}},
      {"m/a/zz", false, {0, 100, 5}},
      {"m/a/zz", true, {}},
      {"m/#1/b", true, {0, 100, 5, 7}},
      {"m/#0", true, {}},  // a derived element places nothing
      {"m/#99", true, {}},
      {"", true, {}},
      {"zz/~5", true, {}},
      {"$m/a", true, {}},  // no sandbox root
      {"m/^Gate", true, {}},
      {"m/@0x00000000000000FF", true, {}},
      {"m/~5/~99999999999", true, {}},  // past 32 bits: never wraps onto a real pcid
      {"m/~5/~7x", true, {}},
      {"m/#99999999999999999999", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.clear ? " clear" : " keep"));
    EXPECT_EQ(StIds(Read(c.text, c.clear)), c.want);
  }
}

TEST_F(StorageTest, EveryEntityRoundTripsThroughItsText) {
  CStorage& s = CStorage::GetInstance();
  qe::test::ExpectLog quiet(core::logger::MessageSeverity::Error, 0);
  for (CEntity* e : m_Spawned) {
    const CPcidPath path = s.FromEntity(Handle(e));
    for (IStorage::EStringPathFormat format : {IStorage::Serializable, IStorage::Plain}) {
      const std::string text = StText(s.ToStringPath(path, format));
      SCOPED_TRACE(text);
      EXPECT_EQ(cbs::ps::PathToPointer(Read(text.c_str())), CEntityPointer(e));
    }
  }
}

TEST_F(StorageTest, RelativeTextsBetweenEntities) {
  struct Case {
    const char* name;
    CEntity* StorageTest::*from;
    CEntity* StorageTest::*to;
    const char* want;
  };
  const Case cases[] = {
      {"sibling", &StorageTest::m_X, &StorageTest::m_B, "./~7"},
      {"self", &StorageTest::m_AEnt, &StorageTest::m_AEnt, "/"},
      {"down_two", &StorageTest::m_M, &StorageTest::m_B, "/~5/~7"},
      {"up_two", &StorageTest::m_B, &StorageTest::m_M, "../"},
      {"from_flattened", &StorageTest::m_F, &StorageTest::m_B, "../~7"},
      {"to_flattened", &StorageTest::m_B, &StorageTest::m_F, "./~11/~12"},
  };
  CStorage& s = CStorage::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CEntity* from = this->*c.from;
    const CEntity* to = this->*c.to;
    const std::string text = StText(s.ToRelativeStringPath(Handle(from), Handle(to), IStorage::Serializable));
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(s.ResolveEntityFromRelativePath(Handle(from), text.c_str()), CEntityPointer(to));
  }
  EXPECT_EQ(StText(s.ToRelativeStringPath(Handle(m_X), Handle(m_B), IStorage::Plain)), "./b");
  EXPECT_EQ(StText(s.ToRelativeStringPath(cbs::CPointer<CEntity>(), Handle(m_B), IStorage::Serializable)), "");
}

TEST_F(StorageTest, RelativeWalksThatNameNothing) {
  CStorage& s = CStorage::GetInstance();
  qe::test::ExpectLog quiet(core::logger::MessageSeverity::Error, 0);
  struct Case {
    const char* text;
    CEntity* StorageTest::*want;  // null: the null pointer
  };
  const Case cases[] = {
      {"./zz", nullptr},
      {"./~7/~5", nullptr},             // b's prefab places nothing
      {"../../../../", nullptr},        // climbs past the top-most entity
      {"./~99999999999999999999", nullptr},
      {"./~", nullptr},
      {"./#99", &StorageTest::m_AEnt},  // an index out of range ends the walk where it stands
      {"./#1", &StorageTest::m_X},
      {".", &StorageTest::m_AEnt},
      {"/", &StorageTest::m_B},
      {"./b", &StorageTest::m_B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CEntityPointer got = s.ResolveEntityFromRelativePath(Handle(m_B), c.text);
    if (c.want == nullptr)
      EXPECT_TRUE(got.IsEmpty());
    else
      EXPECT_EQ(got, CEntityPointer(this->*c.want));
  }
  EXPECT_TRUE(s.ResolveEntityFromRelativePath(cbs::CPointer<CEntity>(), "./~7").IsEmpty());
}

// An element that pins its entity's guid: every walk takes the pinned guid at that step (a
// relative walk used to continue the hash past it and name a guid no entity lives under).
TEST_F(StorageTest, ForcedGuidNamesTheEntityInEveryWalk) {
  constexpr std::uint64_t kForced = 0x5700'0000'0000'0007ull;
  m_BElement.m_ForcedGuid = kForced;
  m_B->SetGuid(kForced);
  CStorage& s = CStorage::GetInstance();
  EXPECT_EQ(cbs::ps::PathToGuid(s.FromEntity(Handle(m_B))), kForced);
  EXPECT_EQ(cbs::ps::PathToPointer(Read("m/a/b")).read_ptr(), m_B);
  EXPECT_EQ(s.ResolveEntityFromRelativePath(Handle(m_X), "./~7").read_ptr(), m_B);
  EXPECT_EQ(s.ResolveEntityFromRelativePath(Handle(m_M), "/a/b").read_ptr(), m_B);
}

TEST_F(StorageTest, ReleasedEntityHasNoPath) {
  CStorage& s = CStorage::GetInstance();
  const cbs::CPointer<CEntity> handle = Handle(m_X);
  m_X->SetGuid(CEntity::kNoGuid);
  CEntity::GetSystemInstance().Release(m_X->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  std::erase(m_Spawned, m_X);
  EXPECT_TRUE(s.FromEntity(handle).Empty());
  EXPECT_EQ(StText(s.ToStringPath(handle, IStorage::Serializable)), "");
  EXPECT_EQ(StText(s.ToRelativeStringPath(Handle(m_B), handle, IStorage::Serializable)), "");
  // Its text still names the place; nothing lives there now.
  EXPECT_EQ(cbs::ps::PathToPointer(Read("m/~5/~9")).read_ptr(), nullptr);
}

}  // namespace
