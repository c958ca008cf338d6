#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityTools.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/ILevel.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {

using cbs::CEntity;
using cbs::CPointer;
using cbs::Prefab;
using cbs::PrefabEntityComponent;

constexpr cbs::WorldIndex kEc2World = 14;

// Only game classes derived from actors are made.
struct Ec2Actor : cbs::CActor {};

// A game that may ask entities to hide their downloadable-content field.
class Ec2Game final : public IGame {
 public:
  explicit Ec2Game(bool hide) : m_Hide(hide) {}
  bool HidesDlcField() const override { return m_Hide; }

 private:
  bool m_Hide;
};

// A level whose dynamic root and counter the tests set.
class Ec2Level final : public ILevel {
 public:
  CPointer<CEntity> GetDynamicRootEntity() const override { return m_Root; }
  CPointer<CEntity> m_Root;
};

const CRTTIField* Ec2AddField(Prefab& prefab, const char* name) {
  auto* field = new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(0);
  rtti::RegisterField(&prefab, field, name, "", 0);
  return field;
}

class EntityClass : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.SetThreadContext(0);
    m_SavedGame = IGame::GetGame();
  }
  void TearDown() override {
    IGame::SetGame(m_SavedGame);
    for (cbs::detail::Handle h : m_Entities)
      if (auto* e = static_cast<CEntity*>(cbs::GetComponentsPool().GetComponentImpl(h)))
        CEntity::GetSystemInstance().Release(e->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    m_Prefab.ClearFieldsList();
  }
  CEntity* Make(ILevel* level = nullptr) {
    CEntity* e = CEntity::Create(kEc2World);
    e->SetLevel(level);
    m_Entities.push_back(e->GetHandle());
    return e;
  }
  // Prefabs of entities derive from the entity class, as the prefab loader makes them.
  Prefab m_Prefab{"ec2_prefab", CEntity::GetSTTI(), EMem::MEM_UNKNOWN};
  std::vector<cbs::detail::Handle> m_Entities;
  IGame* m_SavedGame = nullptr;
  // Outlives TearDown: releasing an entity tells its level's release listeners.
  Ec2Level m_Level;
};

TEST_F(EntityClass, EntityAnswersItsPrefabAndActorsTheirOwnClass) {
  CEntity* entity = Make();
  EXPECT_EQ(entity->GetRTTI(), CEntity::GetSTTI());
  EXPECT_EQ(entity->GetEngineRTTI(), CEntity::GetSTTI());

  const CRTTIField* own = Ec2AddField(m_Prefab, "Ec2Flag");
  entity->SetPrefab(&m_Prefab);
  EXPECT_EQ(entity->GetRTTI(), &m_Prefab);
  EXPECT_EQ(entity->GetEngineRTTI(), &m_Prefab);
  EXPECT_TRUE(entity->GetRTTI()->FromClass(CEntity::GetSTTI()));
  EXPECT_EQ(entity->FindField("Ec2Flag"), own) << "class queries see the prefab's fields";

  entity->SetPrefab(nullptr);
  EXPECT_EQ(entity->GetRTTI(), CEntity::GetSTTI());
  EXPECT_EQ(entity->FindField("Ec2Flag"), nullptr);

  Ec2Actor actor;
  actor.SetPrefab(&m_Prefab);
  EXPECT_EQ(actor.GetRTTI(), cbs::CActor::GetSTTI());
  EXPECT_EQ(actor.GetEngineRTTI(), cbs::CActor::GetSTTI());
}

// A game prefab class that counts the actors it is told about.
class Ec2ActorPrefab final : public Prefab {
 public:
  using Prefab::Prefab;
  void OnActorCreated(cbs::CActor* actor) override { m_Created.push_back(actor); }
  void OnActorDestroyed(cbs::CActor* actor) override { m_Destroyed.push_back(actor); }
  std::vector<cbs::CActor*> m_Created;
  std::vector<cbs::CActor*> m_Destroyed;
};

TEST_F(EntityClass, ActorsTellTheirPrefabOfCreationAndDestruction) {
  Ec2ActorPrefab prefab{"ec2_actor_prefab", CEntity::GetSTTI(), EMem::MEM_UNKNOWN};
  Ec2Actor actor;
  actor.SetPrefab(&prefab);
  actor.Initialize(true);
  ASSERT_EQ(prefab.m_Created.size(), 1u);
  EXPECT_EQ(prefab.m_Created[0], &actor);
  EXPECT_TRUE(prefab.m_Destroyed.empty());

  actor.OnDestroy();
  ASSERT_EQ(prefab.m_Destroyed.size(), 1u);
  EXPECT_EQ(prefab.m_Destroyed[0], &actor);
  EXPECT_EQ(prefab.m_Created.size(), 1u);

  // Without a prefab there is no one to tell.
  Ec2Actor orphan;
  orphan.Initialize(true);
  orphan.OnDestroy();
  actor.SetPrefab(nullptr);
}

TEST_F(EntityClass, ChildEntitiesAreFoundThroughTheirPrefab) {
  CEntity* parent = Make();
  CEntity* child = Make();
  child->SetPrefab(&m_Prefab);
  parent->AddComponent(child, false);
  Prefab unrelated{"ec2_unrelated", CEntity::GetSTTI(), EMem::MEM_UNKNOWN};

  struct Case {
    const char* name;
    bool exact;
    const CRTTI* cls;
    bool found;
  };
  const Case kCases[] = {
      {"derived_from_entity", false, CEntity::GetSTTI(), true},
      {"exact_entity_misses_a_prefab_child", true, CEntity::GetSTTI(), false},
      {"exact_prefab", true, &m_Prefab, true},
      {"prefab", false, &m_Prefab, true},
      {"other_prefab", false, &unrelated, false},
      {"other_prefab_exact", true, &unrelated, false},
      {"null_class", false, nullptr, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const cbs::CComponent* got = c.exact ? parent->FindComponentExact(c.cls) : parent->FindComponent(c.cls);
    EXPECT_EQ(got, c.found ? child : nullptr);
  }

  child->SetPrefab(nullptr);
  EXPECT_EQ(parent->FindComponentExact(CEntity::GetSTTI()), child) << "without a prefab it is a plain entity";
}

TEST_F(EntityClass, DlcFieldIsHiddenOnlyWhenTheGameAsks) {
  CEntity* parent = Make();
  CEntity* child = Make();  // a child keeps the root-only fields, so only m_Dlc can go
  parent->AddComponent(child, false);
  child->SetPrefab(&m_Prefab);
  const CRTTIField* dlc = Ec2AddField(m_Prefab, "m_Dlc");
  const CRTTIField* keep = Ec2AddField(m_Prefab, "Keep");
  Ec2Game hiding(true), showing(false);

  struct Case {
    const char* name;
    IGame* game;
    bool dlcShown;
  };
  const Case kCases[] = {{"no_game", nullptr, true}, {"game_shows", &showing, true}, {"game_hides", &hiding, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IGame::SetGame(c.game);
    cbs::VisibleFieldList fields;
    for (const CRTTIField* f : {dlc, keep, dlc}) fields.push_back(f);
    child->GetVisibleFields(fields);
    const bool shown = std::find(fields.begin(), fields.end(), dlc) != fields.end();
    EXPECT_EQ(shown, c.dlcShown);
    EXPECT_NE(std::find(fields.begin(), fields.end(), keep), fields.end());
  }
}

TEST_F(EntityClass, DynamicRootQueriesWalkTheAncestors) {
  Ec2Level& level = m_Level;
  // root (dynamic root) > a > b > c, and a separate tree top > d.
  CEntity* root = Make(&level);
  CEntity* a = Make(&level);
  CEntity* b = Make(&level);
  CEntity* c = Make(&level);
  CEntity* top = Make(&level);
  CEntity* d = Make(&level);
  root->AddComponent(a, false);
  a->AddComponent(b, false);
  b->AddComponent(c, false);
  top->AddComponent(d, false);
  level.m_Root = CPointer<CEntity>(root);
  PrefabEntityComponent marked, always, plain;
  marked.m_MoveToDynamicRoot = true;
  always.m_AlwaysSpawned = true;
  d->SetPrefabComponent(&marked);

  struct Case {
    const char* name;
    CEntity* entity;
    bool inRoot;
    bool inRootOrMarked;
  };
  const Case kCases[] = {
      {"root_itself", root, false, false},
      {"direct_child", a, true, true},
      {"grandchild", c, true, true},
      {"other_tree", top, false, false},
      {"marked_in_other_tree", d, false, true},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(cbs::IsInDynamicRoot(CPointer<CEntity>(k.entity), false), k.inRoot);
    EXPECT_EQ(cbs::IsInDynamicRoot(CPointer<CEntity>(k.entity), true), k.inRootOrMarked);
  }
  EXPECT_FALSE(cbs::IsInDynamicRoot(CPointer<CEntity>(), true)) << "a null pointer";

  // The topmost entity below the root decides; the ones in between are not asked.
  b->SetPrefabComponent(&always);
  EXPECT_FALSE(cbs::IsAnyAncestorAlwaysSpawned(CPointer<CEntity>(c)));
  a->SetPrefabComponent(&always);
  b->SetPrefabComponent(&plain);
  EXPECT_TRUE(cbs::IsAnyAncestorAlwaysSpawned(CPointer<CEntity>(c)));
  EXPECT_TRUE(cbs::IsAnyAncestorAlwaysSpawned(CPointer<CEntity>(a))) << "its parent is the root";
  EXPECT_FALSE(cbs::IsAnyAncestorAlwaysSpawned(CPointer<CEntity>(d))) << "the top has no element";
  EXPECT_FALSE(cbs::IsAnyAncestorAlwaysSpawned(CPointer<CEntity>()));
  for (CEntity* e : {a, b, d}) e->SetPrefabComponent(nullptr);
}

TEST_F(EntityClass, InvalidatingADynamicEntityRenewsItsGuid) {
  Ec2Level& level = m_Level;
  level.SetLevelPcid(cbs::pcid_t{0x51});
  CEntity* root = Make(&level);
  CEntity* dynamic = Make(&level);
  CEntity* placed = Make(&level);
  CEntity* top = Make(&level);
  root->AddComponent(dynamic, false);
  top->AddComponent(placed, false);
  level.m_Root = CPointer<CEntity>(root);
  constexpr std::uint64_t kDynamicGuid = 0xD1A0000000000001ull;
  constexpr std::uint64_t kPlacedGuid = 0xD1A0000000000002ull;
  dynamic->SetGuid(kDynamicGuid);
  placed->SetGuid(kPlacedGuid);
  ASSERT_EQ(level.NextDynamicEntityNumber(), 1u);  // the counter moves on from here

  const CPointer<CEntity> renewed = cbs::CEntityMgr::InvalidateHandles(CPointer<CEntity>(dynamic));
  ASSERT_EQ(renewed.Get(), dynamic);
  const std::uint64_t want = CEntity::CalcGuidNoForced(
      ILevel::CalcRootEntityGuid(EEntityRootType::DYNAMIC_ROOT, cbs::pcid_t{0x51}), cbs::pcid_t{2});
  EXPECT_EQ(dynamic->GetGuid(), want);
  EXPECT_TRUE(dynamic->HasDynamicGuid());
  EXPECT_EQ(cbs::CEntityMgr::FindByGuid(want), dynamic);
  EXPECT_EQ(cbs::CEntityMgr::FindByGuid(kDynamicGuid), nullptr);
  EXPECT_EQ(dynamic->GetEntity(), root) << "still under the root";

  // Outside the dynamic root the guid names a spawn place and stays.
  cbs::CEntityMgr::InvalidateHandles(CPointer<CEntity>(placed));
  EXPECT_EQ(placed->GetGuid(), kPlacedGuid);
  EXPECT_FALSE(placed->HasDynamicGuid());
  EXPECT_EQ(level.NextDynamicEntityNumber(), 3u) << "only the dynamic entity took a number";

  // Without a guid there is nothing to renew.
  CEntity* unnamed = Make(&level);
  root->AddComponent(unnamed, false);
  cbs::CEntityMgr::InvalidateHandles(CPointer<CEntity>(unnamed));
  EXPECT_EQ(unnamed->GetGuid(), CEntity::kNoGuid);
  EXPECT_EQ(level.NextDynamicEntityNumber(), 4u);
}

}  // namespace
