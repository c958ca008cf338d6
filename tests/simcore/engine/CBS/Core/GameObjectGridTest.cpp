#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/GSObjectFlags.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CCtrlObjGrid.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"

namespace ec2_grid {

// A plain game-object class and a placeable one (its engine half is a control object).
class Ec2GridPlain : public IGSObject {
  QE_RTTI_DECLARE_CLASS(ec2_grid::Ec2GridPlain)
};
class Ec2GridPlaceable : public IGSObject, public IControlObject {
  QE_RTTI_DECLARE_CLASS(ec2_grid::Ec2GridPlaceable)

 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
  }
};

}  // namespace ec2_grid

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<ec2_grid::Ec2GridPlain>, ec2_grid::Ec2GridPlain, IGSObject, CLASS_ID_AUTO,
                        EMem::MEM_UNKNOWN)
void ec2_grid::Ec2GridPlain::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<ec2_grid::Ec2GridPlaceable>, ec2_grid::Ec2GridPlaceable, IGSObject,
                        CLASS_ID_AUTO, EMem::MEM_UNKNOWN)
void ec2_grid::Ec2GridPlaceable::RegisterSTTI(CRTTI*) {}

namespace {

using cbs::CEntity;

constexpr cbs::WorldIndex kEc2GridWorld = 15;

class GameObjectGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Entity = CEntity::Create(kEc2GridWorld);
    m_Proxy = CoIGSObjectProxy::Create(kEc2GridWorld);
    ASSERT_TRUE(m_Entity && m_Proxy);
    m_Entity->AddComponent(m_Proxy);
  }
  void TearDown() override {
    CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  // A bare game object of `cls` (no engine half yet), owned by the proxy.
  IGSObject* MakeObject(const char* cls) {
    m_Proxy->SetClass(kvl::string_const<char>(cls));
    m_Proxy->SetSpawnFlags(FSpawnContext::REPL_INITIAL_DATA);
    m_Proxy->OnConstructObject();
    return m_Proxy->GetIGSObject();
  }

  CEntity* m_Entity = nullptr;
  CoIGSObjectProxy* m_Proxy = nullptr;
  CLevel m_Level;
};

TEST_F(GameObjectGrid, ControlObjectsGoIntoTheLevelsGrid) {
  auto* object = dynamic_cast<ec2_grid::Ec2GridPlaceable*>(MakeObject("ec2_grid::Ec2GridPlaceable"));
  ASSERT_NE(object, nullptr);
  CControlObject control(object);
  m_Proxy->AddGSObjectToGrid();
  EXPECT_EQ(m_Level.GetObjectGrid().GetObjectCount(), 0u) << "the entity has no level yet";

  m_Entity->SetLevel(&m_Level);
  m_Proxy->AddGSObjectToGrid();
  EXPECT_EQ(m_Level.GetObjectGrid().FindEntry(&control) != nullptr, true);
  EXPECT_EQ(control.GetGrid(), &m_Level.GetObjectGrid());
  EXPECT_EQ(m_Level.GetActiveObjectCount(), 0u) << "not the general list";
  m_Level.GetObjectGrid().RemoveObject(&control, true, true);
  m_Entity->SetLevel(nullptr);
  object->SetEngineObject(nullptr);
}

TEST_F(GameObjectGrid, OtherObjectsJoinTheLevelsListOnceAndActive) {
  IGSObject* object = MakeObject("ec2_grid::Ec2GridPlain");
  ASSERT_NE(object, nullptr);
  m_Entity->SetLevel(&m_Level);
  m_Proxy->AddGSObjectToGrid();
  EXPECT_EQ(m_Level.GetActiveObjectCount(), 0u) << "no engine half: nothing to add";

  CGSObject engine(object);
  m_Proxy->AddGSObjectToGrid();
  m_Proxy->AddGSObjectToGrid();
  EXPECT_EQ(m_Level.GetActiveObjectCount(), 1u) << "listed once";
  EXPECT_NE(engine.GetGSOFlags() & gso::kInGSObjects, 0u);
  EXPECT_TRUE(engine.ActiveOnLevel());
  EXPECT_EQ(m_Level.GetObjectGrid().GetObjectCount(), 0u);
  m_Level.RemoveActiveObject(&engine);

  // A destroyed object is not taken in.
  CGSObject gone(nullptr);
  gone.SetGSOFlags(gso::kDestroyed);
  m_Level.AddGameObject(&gone, true);
  m_Level.AddGameObject(nullptr, true);
  EXPECT_EQ(m_Level.GetActiveObjectCount(), 0u);
  EXPECT_FALSE(gone.ActiveOnLevel());
  m_Entity->SetLevel(nullptr);
  object->SetEngineObject(nullptr);
}

}  // namespace
