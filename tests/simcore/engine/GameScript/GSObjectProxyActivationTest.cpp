#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"

namespace g6_activation {

// A game class that keeps the base activation notification.
class G6CarriedObject : public IGSObject {
  QE_RTTI_DECLARE_CLASS(g6_activation::G6CarriedObject)
};

}  // namespace g6_activation

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<g6_activation::G6CarriedObject>, g6_activation::G6CarriedObject, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void g6_activation::G6CarriedObject::RegisterSTTI(CRTTI*) {}

namespace {

using cbs::CEntity;

// An entity carrying one game object (replicated spawn: the object has no engine half) and a
// sibling component whose legacy activity shows what the game side propagated.
class CarriedActivation : public ::testing::Test {
 protected:
  void Build(bool automaticWrapper, bool controlEntity) {
    m_Entity = CEntity::Create(7);
    m_Proxy = CoIGSObjectProxy::Create(7);
    m_Sibling = CoIGSObjectProxy::Create(7);
    ASSERT_TRUE(m_Entity && m_Proxy && m_Sibling);
    if (automaticWrapper) m_Entity->SetEntityFlags(cbs::FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, false);
    m_Proxy->SetControlEntityActivity(controlEntity);
    m_Entity->AddComponent(m_Proxy);
    m_Entity->AddComponent(m_Sibling);
    m_Proxy->SetClass(kvl::string_const<char>("g6_activation::G6CarriedObject"));
    m_Proxy->SetSpawnFlags(FSpawnContext::REPL_INITIAL_DATA);
    m_Proxy->OnConstructObject();
    m_Object = m_Proxy->GetIGSObject();
    ASSERT_NE(m_Object, nullptr);
    m_Entity->Initialize(true);
    m_Entity->Activate();
    ASSERT_TRUE(m_Entity->IsActive());
  }
  void TearDown() override {
    if (m_Entity != nullptr) CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  bool SiblingLegacyActive() const {
    return (m_Sibling->GetComponentFlags() & cbs::FComponent::LEGACY_ACTIVE) != 0;
  }

  CEntity* m_Entity = nullptr;
  CoIGSObjectProxy* m_Proxy = nullptr;
  CoIGSObjectProxy* m_Sibling = nullptr;
  IGSObject* m_Object = nullptr;
};

TEST_F(CarriedActivation, GameSideSwitchReachesTheEntityComponents) {
  Build(false, false);
  ASSERT_TRUE(SiblingLegacyActive());
  m_Object->DeactivateOnModule();
  EXPECT_FALSE(SiblingLegacyActive());
  EXPECT_FALSE(m_Sibling->IsActive());
  m_Object->ActivateOnModule();
  EXPECT_TRUE(SiblingLegacyActive());
  EXPECT_TRUE(m_Sibling->IsActive());
}

TEST_F(CarriedActivation, WrapperObjectSwitchesItsComponentOrEntity) {
  struct Case {
    const char* name;
    bool controlEntity;
  };
  constexpr Case kCases[] = {{"component", false}, {"entity", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Build(true, c.controlEntity);
    m_Object->DeactivateOnModule();
    EXPECT_FALSE(m_Proxy->IsActive());
    EXPECT_EQ(m_Entity->IsActive(), !c.controlEntity);
    m_Object->ActivateOnModule();
    EXPECT_TRUE(m_Proxy->IsActive());
    EXPECT_TRUE(m_Entity->IsActive());
    TearDown();
    m_Entity = nullptr;
  }
}

TEST_F(CarriedActivation, BaseNotificationActsOnlyThroughAnActiveCarrier) {
  Build(false, false);
  m_Sibling->ClearComponentFlags(cbs::FComponent::LEGACY_ACTIVE);
  m_Object->OnActivateOnModule();
  EXPECT_TRUE(SiblingLegacyActive());

  m_Proxy->Deactivate();
  ASSERT_FALSE(m_Proxy->IsActive());
  m_Sibling->ClearComponentFlags(cbs::FComponent::LEGACY_ACTIVE);
  m_Object->OnActivateOnModule();
  EXPECT_FALSE(SiblingLegacyActive());
}

TEST(UncarriedActivation, ObjectWithoutEngineHalfOrCarrierIsLeftAlone) {
  IGSObject object;
  object.ActivateOnModule();
  object.OnActivateOnModule();
  EXPECT_FALSE(object.IsActiveOnModule());
  object.DeactivateOnModule();
  EXPECT_FALSE(object.IsActiveOnModule());
}

}  // namespace
