// Pairing of control and model objects through the entity that carries their script object,
// and what they hand to that entity's components (collidables, cloth set).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonCollidable.h"
#include "simcore/engine/CBS/Physics/CoMeshPartClothSet.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace ctrlobj_entity_test {

class EnModelScript : public IGSObject, public IControlObject, public IModelObject {
  QE_RTTI_DECLARE_CLASS(EnModelScript)

 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
};

}  // namespace ctrlobj_entity_test

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<ctrlobj_entity_test::EnModelScript>, ctrlobj_entity_test::EnModelScript,
                           IGSObject::GetSTTI(), CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
void ctrlobj_entity_test::EnModelScript::RegisterSTTI(CRTTI* rtti) {
  rtti->SetNativeClass(IModelObject::GetNativeClass());
}

namespace {

using cbs::CEntity;
using ctrlobj_entity_test::EnModelScript;
using ctrlobj_test::CoScript;

// An entity whose proxy component carries a bare script object of the named class.
class ControlObjectEntity : public ::testing::Test {
 protected:
  void Carry(const char* cls) {
    m_Entity = CEntity::Create(7);
    m_Proxy = CoIGSObjectProxy::Create(7);
    ASSERT_TRUE(m_Entity && m_Proxy);
    m_Entity->AddComponent(m_Proxy);
    m_Proxy->SetClass(kvl::string_const<char>(cls));
    m_Proxy->SetSpawnFlags(FSpawnContext::REPL_INITIAL_DATA);
    m_Proxy->OnConstructObject();
  }
  void TearDown() override {
    if (m_Proxy && m_Proxy->GetIGSObject()) m_Proxy->GetIGSObject()->SetEngineObject(nullptr);
    if (m_Entity) CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  CEntity* m_Entity = nullptr;
  CoIGSObjectProxy* m_Proxy = nullptr;
};

TEST_F(ControlObjectEntity, ControlInterfaceComesFromTheCarryingEntity) {
  Carry("ctrlobj_test::CoScript");
  auto* carried = dynamic_cast<CoScript*>(m_Proxy->GetIGSObject());
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(IControlObject::GetControlObject(m_Entity), carried);
  EXPECT_EQ(IModelObject::GetModelObject(m_Entity), nullptr);  // no model face
  EXPECT_EQ(IControlObject::GetControlObject(nullptr), nullptr);
  EXPECT_EQ(IModelObject::GetModelObject(nullptr), nullptr);

  CControlObject engine(nullptr);
  EXPECT_EQ(engine.GetEntity(), nullptr);
  engine.SetGameScriptObject(carried);
  EXPECT_EQ(engine.GetScriptInterface(), carried);
  EXPECT_EQ(engine.ToIGSObject(), carried);
  EXPECT_EQ(engine.GetEntity(), m_Entity);
  // The interface hears the engine's callbacks.
  engine.SetWorldPos(vec3(1, 0, 0));
  EXPECT_EQ(carried->m_Moves.size(), 1u);
  carried->SetEngineObject(nullptr);
}

TEST_F(ControlObjectEntity, CollisionSchemeReachesTheEntitysCollidables) {
  Carry("ctrlobj_test::CoScript");
  auto* carried = dynamic_cast<CoScript*>(m_Proxy->GetIGSObject());
  ASSERT_NE(carried, nullptr);
  CoSkeletonCollidable* collidable = CoSkeletonCollidable::Create(7);
  ASSERT_NE(collidable, nullptr);
  m_Entity->AddComponent(collidable);
  CControlObject engine(nullptr);
  engine.SetGameScriptObject(carried);
  engine.SetCollisionGroup(5);
  engine.SetCollisionMask(0x30);
  engine.SetCollisionCallbackMask(0x4);
  EXPECT_EQ(collidable->GetCollisionGroup(), 5);
  EXPECT_EQ(collidable->GetCollisionMask(), 0x30);
  EXPECT_EQ(collidable->GetCollisionCallbackMask(), 0x4);
  // An unchanged value tells nobody.
  collidable->SetCollisionMask(0x1);
  engine.SetCollisionMask(0x30);
  EXPECT_EQ(collidable->GetCollisionMask(), 0x1);
  carried->SetEngineObject(nullptr);
}

TEST_F(ControlObjectEntity, EntityCarryingNothingAnswersNull) {
  Carry("NoSuchGameClass");
  EXPECT_EQ(m_Proxy->GetIGSObject(), nullptr);
  EXPECT_EQ(IControlObject::GetControlObject(m_Entity), nullptr);
  EXPECT_EQ(IModelObject::GetModelObject(m_Entity), nullptr);
  CEntity* bare = CEntity::Create(7);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(IControlObject::GetControlObject(bare), nullptr);  // no game-object binding
  CEntity::GetSystemInstance().Release(bare->GetHandle());
}

TEST_F(ControlObjectEntity, ModelFaceComesFromTheCarryingEntity) {
  Carry("ctrlobj_entity_test::EnModelScript");
  auto* carried = dynamic_cast<EnModelScript*>(m_Proxy->GetIGSObject());
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(IModelObject::GetModelObject(m_Entity), static_cast<IModelObject*>(carried));
  EXPECT_EQ(IControlObject::GetControlObject(m_Entity), static_cast<IControlObject*>(carried));
  CModelObject model(nullptr);
  model.SetGameScriptObject(carried);
  EXPECT_EQ(model.ToIModelObject(), static_cast<IModelObject*>(carried));
  EXPECT_EQ(model.GetScriptInterface(), static_cast<IControlObject*>(carried));
  EXPECT_EQ(model.GetEntity(), m_Entity);
  carried->SetEngineObject(nullptr);
}

// A physics manager that records the cloth sets it is asked to drop.
class EnManager : public CBulletManager {
 public:
  void ReleaseClothSet(CoMeshPartClothSet* set) override { m_Released.push_back(set); }
  std::vector<CoMeshPartClothSet*> m_Released;
};

TEST_F(ControlObjectEntity, DestroyedModelHandsItsEntitysClothSetToThePhysics) {
  Carry("ctrlobj_entity_test::EnModelScript");
  auto* carried = dynamic_cast<EnModelScript*>(m_Proxy->GetIGSObject());
  ASSERT_NE(carried, nullptr);
  CoMeshPartClothSet* cloth = CoMeshPartClothSet::Create(7);
  ASSERT_NE(cloth, nullptr);
  m_Entity->AddComponent(cloth);
  EnManager physics;
  CLevel level;
  level.SetPhysicsManager(&physics);
  CModelObject model(nullptr);
  model.SetGameScriptObject(carried);
  model.SetLevel(&level, false);
  model.DestroyObject();
  EXPECT_EQ(physics.m_Released, std::vector<CoMeshPartClothSet*>{cloth});
  model.SetLevel(nullptr, false);
  carried->SetEngineObject(nullptr);

  // Without a physics manager nobody is asked.
  CModelObject other(nullptr);
  other.SetGameScriptObject(carried);
  CLevel bare;
  other.SetLevel(&bare, false);
  other.DestroyObject();
  other.SetLevel(nullptr, false);
  EXPECT_EQ(physics.m_Released.size(), 1u);
  carried->SetEngineObject(nullptr);
}

TEST_F(ControlObjectEntity, ClothSetIsRebuiltWithTheMeshAndRedressedAroundSkinChanges) {
  std::vector<IMeshFile::SNode> nodes(1);
  nodes[0].m_Name = "cape";
  CMeshMgr::Instance().RegisterMeshFile(std::make_unique<IMeshFile>(
      "caped.msh", std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}, {"red", false}}));
  Carry("ctrlobj_entity_test::EnModelScript");
  auto* carried = dynamic_cast<EnModelScript*>(m_Proxy->GetIGSObject());
  ASSERT_NE(carried, nullptr);
  CoMeshPartClothSet* cloth = CoMeshPartClothSet::Create(7);
  ASSERT_NE(cloth, nullptr);
  m_Entity->AddComponent(cloth);
  CModelObject model(nullptr);
  model.SetGameScriptObject(carried);
  model.SetMeshName("caped.msh");
  model.InitializeMesh();
  EXPECT_TRUE(cloth->IsFullRebuildRequested());

  struct Case {
    const char* name;
    bool partsActive;
    bool liveTarget;
    bool targetAgrees;
    bool redressed;
  };
  constexpr Case kCases[] = {
      {"no_target", true, false, false, true},
      {"target_agrees", true, true, true, true},
      {"target_refuses", true, true, false, false},
      {"nothing_active", false, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.partsActive) {
      cloth->ApplyClothParts();
    } else {
      cloth->ReleaseActiveClothParts();
    }
    cloth->SetTargetComponent(c.liveTarget ? cbs::CPointer<cbs::CComponent>(m_Proxy) : cbs::CPointer<cbs::CComponent>());
    cloth->SetTargetAnswer(c.targetAgrees);
    const unsigned before = cloth->GetApplicationCount();
    EXPECT_TRUE(model.SetSkin("red", 0, 0, 0, false));
    EXPECT_EQ(cloth->GetApplicationCount(), before + (c.redressed ? 1u : 0u));
    EXPECT_EQ(cloth->AreClothPartsActive(), c.partsActive);
  }
  carried->SetEngineObject(nullptr);
}

TEST(ControlObjectEntityless, ScriptObjectNoEntityCarriesKeepsItsOwnInterface) {
  ctrlobj_test::CoPair o;
  o->SetGameScriptObject(o.script.get());
  EXPECT_EQ(o->GetScriptInterface(), o.script.get());
  EXPECT_EQ(o->GetEntity(), nullptr);
  o->SetGameScriptObject(nullptr);
  EXPECT_EQ(o->GetScriptInterface(), nullptr);
  o->SetGameScriptObject(o.script.get());
}

}  // namespace
