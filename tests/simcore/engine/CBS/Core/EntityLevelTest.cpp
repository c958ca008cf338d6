#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/SpawnRegistry.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/IFactory.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "tests/support/ExpectLog.h"

namespace ec_level {

// A game-object class for the proxy's factory path.
class EcLevelGameObject : public IGSObject {
  QE_RTTI_DECLARE_CLASS(ec_level::EcLevelGameObject)
};

// An engine half that remembers the owner its creation phases were given.
class RecordingEngine : public CGSObject {
 public:
  explicit RecordingEngine(IGSObject* script) : CGSObject(script) {}
  void PreInitializeObject(CGSObject* creator) override { m_PreInitOwner = creator; }
  CGSObject* m_PreInitOwner = reinterpret_cast<CGSObject*>(1);
};

}  // namespace ec_level

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<ec_level::EcLevelGameObject>, ec_level::EcLevelGameObject, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void ec_level::EcLevelGameObject::RegisterSTTI(CRTTI*) {}

namespace {

using cbs::CEntity;
using cbs::CPointer;
using cbs::PrefabEntityComponent;

constexpr cbs::WorldIndex kEcLevelWorld = 12;

// Records creation requests and makes script + engine pairs it owns.
class EcFakeFactory final : public IFactory {
 public:
  EcFakeFactory() : m_Saved(g_pIFactory) { g_pIFactory = this; }
  ~EcFakeFactory() override {
    g_pIFactory = m_Saved;
    for (auto& made : m_Made) made.first->SetEngineObject(nullptr);
  }
  IGSObject* CreateObject(const char*, IGSObject*, bool, const Replication::CreateObjectOptions*, int, bool,
                          bool) override {
    return nullptr;
  }
  IGSObject* CreateObject(const CRTTI* cls, IGSObject* creator, bool init, const Replication::CreateObjectOptions*,
                          int, bool, bool usePrefab) override {
    m_Classes.push_back(cls);
    m_Creator = creator;
    m_Init = init;
    m_UsePrefab = usePrefab;
    auto script = std::unique_ptr<IGSObject>(dynamic_cast<IGSObject*>(cls->CreateInstance()));
    if (!script) return nullptr;
    auto engine = std::make_unique<ec_level::RecordingEngine>(script.get());
    IGSObject* result = script.get();
    m_Made.emplace_back(std::move(script), std::move(engine));
    return result;
  }
  IGSObject* CreateObject(const rtti::Type&, IGSObject*, bool, const Replication::CreateObjectOptions*, int, bool,
                          bool) override {
    return nullptr;
  }
  void DestroyObject(IGSObject*) override {}
  int GetObjectCount() const override { return static_cast<int>(m_Made.size()); }
  IGSObject* GetFirstObject() const override { return nullptr; }
  IGSObject* FindObjectByID(CLevel*, int) const override { return nullptr; }
  void DeletePendingObjects() override {}
  IGSObject* CreateEngineObject(const CRTTI*, IGSObject*, bool) override { return nullptr; }

  IFactory* m_Saved;
  std::vector<const CRTTI*> m_Classes;
  IGSObject* m_Creator = nullptr;
  bool m_Init = false;
  bool m_UsePrefab = true;
  std::vector<std::pair<std::unique_ptr<IGSObject>, std::unique_ptr<ec_level::RecordingEngine>>> m_Made;
};

class EntityLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    m_SavedGame = IGame::GetGame();
    IGame::SetGame(&m_Game);
  }
  void TearDown() override {
    ReleaseEntities();
    IGame::SetGame(m_SavedGame);
  }
  void ReleaseEntities() {
    for (cbs::detail::Handle h : m_Entities)
      if (auto* e = static_cast<CEntity*>(cbs::GetComponentsPool().GetComponentImpl(h)))
        CEntity::GetSystemInstance().Release(e->GetHandle());
    m_Entities.clear();
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  CEntity* MakeEntity() {
    CEntity* e = CEntity::Create(kEcLevelWorld);
    e->SetLevel(&m_Level);
    m_Entities.push_back(e->GetHandle());
    return e;
  }
  static void RunSync() {
    CEntity::GetSystemInstance().GetSystemCallManager().InvokeSingleCalls(kEcLevelWorld, cbs::Call::OnSync, true);
  }

  IGame m_Game;
  IGame* m_SavedGame = nullptr;
  CLevel m_Level;
  std::vector<cbs::detail::Handle> m_Entities;
};

TEST_F(EntityLevel, ClockComesFromTheLevel) {
  CEntity* entity = MakeEntity();
  m_Level.AdvanceTime(0.25f);
  m_Level.AdvanceTime(0.5f);
  EXPECT_FLOAT_EQ(entity->GetTime(), 0.75f);
  EXPECT_FLOAT_EQ(entity->GetTimeDelta(), 0.5f);
  entity->SetLevel(nullptr);
  EXPECT_EQ(entity->GetTime(), 0.f);
  EXPECT_EQ(entity->GetTimeDelta(), 0.f);
}

TEST_F(EntityLevel, MoveToDynamicRootRunsOnceOnTheFirstSync) {
  struct Case {
    const char* name;
    bool alwaysSpawned;
    bool keepsElement;
  };
  const Case kCases[] = {{"forgets_its_element", false, false}, {"always_spawned_keeps_it", true, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CEntity* root = MakeEntity();
    CEntity* parent = MakeEntity();
    CEntity* mover = MakeEntity();
    m_Level.SetDynamicRootEntity(CPointer<CEntity>(root));
    PrefabEntityComponent element;
    element.m_MoveToDynamicRoot = true;
    element.m_AlwaysSpawned = c.alwaysSpawned;
    mover->SetPrefabComponent(&element);
    parent->AddComponent(mover, false);
    mover->Initialize(true);
    EXPECT_EQ(mover->GetEntity(), parent) << "nothing moves before the sync";

    RunSync();
    EXPECT_EQ(mover->GetEntity(), root);
    EXPECT_EQ(parent->GetComponentIndex(mover), CEntity::kNoIndex);
    EXPECT_EQ(root->GetComponentIndex(mover), 0u);
    EXPECT_TRUE(mover->AnyEntityFlagSet(cbs::FEntity::MOVED_TO_DYNAMIC_ROOT));
    EXPECT_EQ(mover->GetPrefabElement() != nullptr, c.keepsElement);

    RunSync();  // the call cancelled itself
    EXPECT_EQ(root->GetComponentCount(), 1u);
    ReleaseEntities();
  }
}

TEST_F(EntityLevel, MoveWithoutAUsableRootLeavesTheEntityUnparented) {
  struct Case {
    const char* name;
    bool rootIsMover;
    int errors;
  };
  const Case kCases[] = {{"no_root", false, 0}, {"root_is_the_entity_itself", true, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CEntity* parent = MakeEntity();
    CEntity* mover = MakeEntity();
    m_Level.SetDynamicRootEntity(c.rootIsMover ? CPointer<CEntity>(mover) : CPointer<CEntity>());
    PrefabEntityComponent element;
    element.m_MoveToDynamicRoot = true;
    mover->SetPrefabComponent(&element);
    parent->AddComponent(mover, false);
    mover->Initialize(true);
    {
      qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
      RunSync();
    }
    EXPECT_EQ(mover->GetEntity(), nullptr);
    EXPECT_EQ(mover->GetComponentCount(), 0u) << "never its own child";
    EXPECT_FALSE(mover->AnyEntityFlagSet(cbs::FEntity::MOVED_TO_DYNAMIC_ROOT));
    ReleaseEntities();
  }
}

TEST_F(EntityLevel, NoMoveInTheEditorOrWithoutTheElementFlag) {
  CEntity* root = MakeEntity();
  m_Level.SetDynamicRootEntity(CPointer<CEntity>(root));
  PrefabEntityComponent moving, staying;
  moving.m_MoveToDynamicRoot = true;
  CEntity* inEditor = MakeEntity();
  inEditor->SetPrefabComponent(&moving);
  CEntity* notAsked = MakeEntity();
  notAsked->SetPrefabComponent(&staying);
  m_Game.SetRunMode(IGame::kRunModeEditor);
  inEditor->Initialize(true);
  m_Game.SetRunMode(0);
  notAsked->Initialize(true);
  RunSync();
  EXPECT_EQ(root->GetComponentCount(), 0u);
  ReleaseEntities();
}

TEST_F(EntityLevel, DestructionUndoesTheSpawnBinding) {
  CEntity* spawner = MakeEntity();
  CEntity* spawned = MakeEntity();
  CEntity* other = MakeEntity();
  spawned->SetSpawner(CPointer<CEntity>(spawner));
  cbs::SpawnRegistry& registry = *m_Level.GetSpawnRegistry();
  registry.CreateMemo(CPointer<CEntity>(spawner), CPointer<CEntity>(spawned), nullptr);
  registry.CreateMemo(CPointer<CEntity>(spawner), CPointer<CEntity>(other), nullptr);

  spawned->OnDestroy();
  ASSERT_EQ(registry.GetMemos().size(), 1u);
  EXPECT_EQ(registry.GetMemos()[0].spawned, CPointer<CEntity>(other));
  EXPECT_EQ(spawned->GetSpawner(), nullptr);

  // Without a level there is no registry to ask.
  other->SetSpawner(CPointer<CEntity>(spawner));
  other->SetLevel(nullptr);
  other->OnDestroy();
  EXPECT_EQ(registry.GetMemos().size(), 1u);
}

TEST_F(EntityLevel, ProxyMakesItsGameObjectThroughTheFactoryInTheLevel) {
  EcFakeFactory factory;
  CEntity* entity = MakeEntity();
  CoIGSObjectProxy* proxy = CoIGSObjectProxy::Create(kEcLevelWorld);
  entity->AddComponent(proxy);
  proxy->SetClass("ec_level::EcLevelGameObject");
  proxy->SetPresets("Color;Red;");
  proxy->SetSpawnFlags(static_cast<FSpawnContext::TYPE>(FSpawnContext::INIT_GAME_OBJECT | FSpawnContext::CREATED_ON_LOAD));
  proxy->OnConstructObject();

  ASSERT_EQ(factory.m_Classes.size(), 1u);
  EXPECT_EQ(factory.m_Classes[0], ec_level::EcLevelGameObject::GetSTTI());
  EXPECT_EQ(factory.m_Creator, m_Level.ToIGSObject());
  EXPECT_TRUE(factory.m_Init);
  EXPECT_FALSE(factory.m_UsePrefab);
  IGSObject* object = proxy->GetIGSObject();
  ASSERT_NE(object, nullptr);
  auto* engine = static_cast<ec_level::RecordingEngine*>(object->ToCGSObject());
  EXPECT_EQ(object->GetProxyComponent(), proxy);
  EXPECT_EQ(engine->GetGSOFlags() & (CoIGSObjectProxy::kGSOProxied | CoIGSObjectProxy::kGSOCreatedOnLoad),
            CoIGSObjectProxy::kGSOProxied | CoIGSObjectProxy::kGSOCreatedOnLoad);
  EXPECT_FALSE(engine->IsSerializable());
  EXPECT_EQ(engine->GetPresetsData(), "Color;Red;");

  // Without a creator the level's engine half owns the creation phases.
  entity->OnPreCreate();
  EXPECT_EQ(engine->m_PreInitOwner, static_cast<CGSObject*>(&m_Level));
  ReleaseEntities();
}

TEST_F(EntityLevel, ProxyWithoutALevelMakesNoGameObject) {
  EcFakeFactory factory;
  CEntity* entity = MakeEntity();
  entity->SetLevel(nullptr);
  CoIGSObjectProxy* proxy = CoIGSObjectProxy::Create(kEcLevelWorld);
  entity->AddComponent(proxy);
  proxy->SetClass("ec_level::EcLevelGameObject");
  proxy->OnConstructObject();
  EXPECT_TRUE(factory.m_Classes.empty());
  EXPECT_EQ(proxy->GetIGSObject(), nullptr);
  ReleaseEntities();
}

}  // namespace
