#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <functional>
#include <memory>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"

namespace ew_proxy {

// A game-object class the proxy can create by name; counts what reaches it.
class EwProxyGameObject : public IGSObject {
  QE_RTTI_DECLARE_CLASS(ew_proxy::EwProxyGameObject)

 public:
  ~EwProxyGameObject() override { ++s_Destroyed; }
  void OnActivateOnModule() override {
    ++m_ActivateOnModule;
    if (m_OnActivate) m_OnActivate();
  }
  void OnReplicateStart() override { ++m_ReplicateStart; }
  void OnReplicationPrepare(Replication::EFeature f) override { m_Seen.push_back(10 + f); }
  void OnParallelReplicatePrepare() override { m_Seen.push_back(2); }
  void OnReplicationResolve(Replication::EFeature f) override { m_Seen.push_back(30 + f); }
  void OnReplicatePostResolve() override { m_Seen.push_back(4); }
  void OnParallelReplicatePostResolve() override { m_Seen.push_back(5); }

  static inline int s_Destroyed = 0;
  int m_ActivateOnModule = 0;
  int m_ReplicateStart = 0;
  std::vector<int> m_Seen;
  std::function<void()> m_OnActivate;
};

// A placeable game-object class: its engine half is a control object.
class EwProxyPlaceable : public IGSObject, public IControlObject {
  QE_RTTI_DECLARE_CLASS(ew_proxy::EwProxyPlaceable)

 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
  }
};

// A game-object class with an incoming pipe of its own.
class EwProxyPipedObject : public IGSObject {
  QE_RTTI_DECLARE_CLASS(ew_proxy::EwProxyPipedObject)
};

}  // namespace ew_proxy

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<ew_proxy::EwProxyGameObject>, ew_proxy::EwProxyGameObject, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void ew_proxy::EwProxyGameObject::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<ew_proxy::EwProxyPlaceable>, ew_proxy::EwProxyPlaceable, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void ew_proxy::EwProxyPlaceable::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<ew_proxy::EwProxyPipedObject>, ew_proxy::EwProxyPipedObject, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void ew_proxy::EwProxyPipedObject::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterMessagePipeInStatic(rtti, "m_PipeIn", "", 0, nullptr, 0);
}

namespace {

using cbs::CEntity;
using ew_proxy::EwProxyGameObject;

class GameObjectProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Entity = CEntity::Create(7);
    m_Proxy = CoIGSObjectProxy::Create(7);
    ASSERT_TRUE(m_Entity && m_Proxy);
    m_Entity->AddComponent(m_Proxy);
  }
  void TearDown() override {
    if (m_Entity != nullptr) CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  void Construct(const char* cls, std::uint32_t flags) {
    m_Proxy->SetClass(kvl::string_const<char>(cls));
    m_Proxy->SetSpawnFlags(static_cast<FSpawnContext::TYPE>(flags));
    m_Proxy->OnConstructObject();
  }

  CEntity* m_Entity = nullptr;
  CoIGSObjectProxy* m_Proxy = nullptr;
};

TEST_F(GameObjectProxy, UnknownClassLeavesNoObjectAndActivationDoesNothing) {
  Construct("NoSuchGameClass", FSpawnContext::REPL_INITIAL_DATA | FSpawnContext::CREATED_ON_LOAD);
  EXPECT_EQ(m_Proxy->GetIGSObject(), nullptr);
  EXPECT_EQ(m_Entity->GetProxyIGSObject(), nullptr);
  m_Entity->Initialize(true);
  EXPECT_TRUE(m_Proxy->IsActive());
  EXPECT_EQ(m_Proxy->GetMessagePipeTarget(), nullptr);
  // The replication side reaches every component: without a game object nothing happens.
  cbs::CComponent& asComponent = *m_Proxy;
  asComponent.OnReplicationStart();
  asComponent.OnReplicationPrepare(Replication::FEATURE_REPLICATION);
  asComponent.OnParallelReplicationPrepare();
  asComponent.OnReplicationResolve(Replication::FEATURE_PERSISTENCE);
  asComponent.OnReplicationPostResolve();
  asComponent.OnParallelReplicationPostResolve();
  asComponent.OnReplicationOwnerChanged(true);
  asComponent.OnReplicationStop();
}

TEST_F(GameObjectProxy, ReplicatedObjectIsBareOwnedAndDeletedDirectly) {
  const int destroyedBefore = EwProxyGameObject::s_Destroyed;
  Construct("ew_proxy::EwProxyGameObject", FSpawnContext::REPL_INITIAL_DATA);
  auto* object = dynamic_cast<EwProxyGameObject*>(m_Proxy->GetIGSObject());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->ToCGSObject(), nullptr);  // no engine half, no presets, no flags
  EXPECT_EQ(object->GetProxyComponent(), m_Proxy);
  EXPECT_EQ(m_Entity->GetProxyIGSObject(), object);
  EXPECT_EQ(m_Proxy->GetMessagePipeTarget(), object);
  EXPECT_EQ(m_Proxy->GetSubObject(0), object);
  EXPECT_EQ(m_Proxy->GetSubObject(1), nullptr);
  const auto& listed = CoIGSObjectProxy::GetSystemInstance().GetObjectEntities();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), &m_Proxy->GetObjectEntity()), 1);
  m_Proxy->OnReplicationStart();
  EXPECT_EQ(object->m_ReplicateStart, 1);
  // Each replication hook reaches the game object's hook of the same role, features kept.
  m_Proxy->OnReplicationPrepare(Replication::FEATURE_PERSISTENCE);
  m_Proxy->OnParallelReplicationPrepare();
  m_Proxy->OnReplicationResolve(Replication::FEATURE_REPLICATION);
  m_Proxy->OnReplicationPostResolve();
  m_Proxy->OnParallelReplicationPostResolve();
  EXPECT_EQ(object->m_Seen, (std::vector<int>{11, 2, 30, 4, 5}));

  CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
  m_Entity = nullptr;
  EXPECT_EQ(EwProxyGameObject::s_Destroyed, destroyedBefore + 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), &m_Proxy->GetObjectEntity()), 0);
}

TEST_F(GameObjectProxy, ReplicatedObjectIsWiredToItsClassPipes) {
  const CRTTI* cls = ew_proxy::EwProxyPipedObject::GetSTTI();
  const CRTTIFieldMessagePipe* field = cls->FindPipe(kvl::pstring("m_PipeIn"));
  ASSERT_NE(field, nullptr);
  auto* pipe = dynamic_cast<cbs::msg::impl::MessagePipeIn*>(field->GetPipe(static_cast<CRTTIObject*>(nullptr)));
  ASSERT_NE(pipe, nullptr);
  pipe->Setup(nullptr);
  Construct("ew_proxy::EwProxyPipedObject", FSpawnContext::REPL_INITIAL_DATA);
  ASSERT_NE(m_Proxy->GetIGSObject(), nullptr);
  EXPECT_EQ(pipe->GetDispatcher(), cls->FindMessageDispatcherForPipe(0));
}

TEST_F(GameObjectProxy, OwnActivationReachesTheObjectOnceWithoutEcho) {
  Construct("ew_proxy::EwProxyGameObject", FSpawnContext::REPL_INITIAL_DATA | FSpawnContext::CREATED_ON_LOAD);
  auto* object = dynamic_cast<EwProxyGameObject*>(m_Proxy->GetIGSObject());
  ASSERT_NE(object, nullptr);
  CGSObject engine(object);  // engine half active on its module: activation goes to OnActivateOnModule
  engine.SetGSOFlags(CoIGSObjectProxy::kGSOActiveOnModule);

  // A sibling without its legacy bit: a game-side activation at depth 0 would switch it on.
  CoIGSObjectProxy* sibling = CoIGSObjectProxy::Create(7);
  ASSERT_NE(sibling, nullptr);
  m_Entity->AddComponent(sibling);
  object->m_OnActivate = [&] {
    sibling->ClearComponentFlags(cbs::FComponent::LEGACY_ACTIVE);
    m_Proxy->OnActivateGSObject();  // the echo of the proxy's own call
  };
  m_Entity->Initialize(true);
  EXPECT_EQ(object->m_ActivateOnModule, 1);
  EXPECT_EQ(sibling->GetComponentFlags() & cbs::FComponent::LEGACY_ACTIVE, 0u);

  object->m_OnActivate = nullptr;
  m_Proxy->OnActivateGSObject();  // started by the game side: propagates
  EXPECT_NE(sibling->GetComponentFlags() & cbs::FComponent::LEGACY_ACTIVE, 0u);
  EXPECT_TRUE(sibling->IsActive());
  object->SetEngineObject(nullptr);
}

TEST_F(GameObjectProxy, InTheEditorTheEntitysActivationStopsAtTheProxy) {
  IGame editor;
  editor.SetRunMode(IGame::kRunModeEditor);
  IGame* const saved = IGame::GetGame();
  IGame::SetGame(&editor);
  Construct("ew_proxy::EwProxyGameObject", FSpawnContext::REPL_INITIAL_DATA | FSpawnContext::CREATED_ON_LOAD);
  auto* object = dynamic_cast<EwProxyGameObject*>(m_Proxy->GetIGSObject());
  ASSERT_NE(object, nullptr);
  CGSObject engine(object);  // active on its module: an activation would call OnActivateOnModule
  engine.SetGSOFlags(CoIGSObjectProxy::kGSOActiveOnModule);

  m_Entity->Initialize(true);
  EXPECT_TRUE(m_Proxy->IsActive()) << "the component itself still activates";
  m_Entity->Deactivate();
  m_Entity->Activate();
  EXPECT_EQ(object->m_ActivateOnModule, 0);

  // Outside the editor the same activation reaches the object.
  editor.SetRunMode(0);
  m_Entity->Deactivate();
  m_Entity->Activate();
  EXPECT_EQ(object->m_ActivateOnModule, 1);
  IGame::SetGame(saved);
  object->SetEngineObject(nullptr);
}

TEST_F(GameObjectProxy, WrapperWithEntityControlDeactivatesTheWholeEntity) {
  m_Entity->SetEntityFlags(cbs::FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, false);
  m_Proxy->SetControlEntityActivity(true);
  Construct("NoSuchGameClass", 0);
  m_Entity->Initialize(true);
  m_Entity->Activate();
  ASSERT_TRUE(m_Entity->IsActive());
  m_Proxy->OnDeactivateGSObject();
  EXPECT_FALSE(m_Entity->IsActive());
  m_Proxy->OnActivateGSObject();
  EXPECT_TRUE(m_Entity->IsActive());
}

TEST_F(GameObjectProxy, EntityStaticFlagDrivesTheControlObjectFlag) {
  Construct("ew_proxy::EwProxyPlaceable", FSpawnContext::REPL_INITIAL_DATA);
  auto* script = dynamic_cast<ew_proxy::EwProxyPlaceable*>(m_Proxy->GetIGSObject());
  ASSERT_NE(script, nullptr);
  auto engine = std::make_unique<CControlObject>(script);
  ASSERT_TRUE(engine->FromEngineClass(CoIGSObjectProxy::kControlObjectEngineClass));
  constexpr std::uint32_t kDynamic = CoIGSObjectProxy::kCOFlagDynamic;

  m_Entity->Initialize(true);  // a static entity: the flag is cleared
  EXPECT_EQ(engine->GetFlags() & kDynamic, 0u);
  m_Entity->ClearEntityFlags(cbs::FEntity::STATIC, true);
  EXPECT_NE(engine->GetFlags() & kDynamic, 0u);
  m_Entity->SetEntityFlags(cbs::FEntity::STATIC, true);
  EXPECT_EQ(engine->GetFlags() & kDynamic, 0u);
  // The engine half goes before the proxy deletes its object, and the object forgets it.
  script->SetEngineObject(nullptr);
  engine.reset();
}

TEST(GameObjectProxyClass, RegisteredWithItsFieldsFlagAndSystem) {
  const CRTTI* cls = CoIGSObjectProxy::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "CoIGSObjectProxy");
  EXPECT_TRUE(cls->IsClassFlag(CoIGSObjectProxy::kClassFlag));
  for (const char* field : {"m_ClassName", "m_Presets", "m_ControlEntityActivity"}) {
    SCOPED_TRACE(field);
    EXPECT_NE(cls->FindField(field), nullptr);
  }
  EXPECT_EQ(cbs::CComponentSystemManager::Get().Find("CoIGSObjectProxy"),
            static_cast<cbs::CSystemBase*>(&CoIGSObjectProxy::GetSystemInstance()));
}

}  // namespace
