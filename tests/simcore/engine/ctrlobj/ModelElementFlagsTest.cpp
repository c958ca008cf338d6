#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/Scene/CMeshElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace ctrlobj_flags_test {

class MfScript : public IGSObject, public IControlObject, public IModelObject {
 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
  void OnObjectMoved(std::uint8_t flags) override { m_Moves.push_back(flags); }
  std::vector<std::uint8_t> m_Moves;
};

}  // namespace ctrlobj_flags_test

namespace {

using ctrlobj_flags_test::MfScript;
using ctrlobj_test::CoTranslation;

// base(0) -> arm(1) -> hand(2) -> finger(3); tail(4) a second root. Arm is scaled.
void MfRegisterArm(const char* name) {
  std::vector<IMeshFile::SNode> nodes(5);
  mtx34 scaled = mtx34::rotation(30.f, vec3(0, 1, 0));
  scaled.set_column(0, scaled.get_column(0) * 2.f);
  scaled.set_translation(vec3(0, 1, 0));
  nodes[0] = {"base", -1, 0, CoTranslation(0, 0, 0), 0};
  nodes[1] = {"arm", 0, 4, scaled, 0};
  nodes[2] = {"hand", 1, 4, CoTranslation(1, 0, 0), 0};
  nodes[3] = {"finger", 2, 4, CoTranslation(0, 0, 1), 0};
  nodes[4] = {"Tail", -1, 0, CoTranslation(0, 0, -3), 0};
  CMeshMgr::Instance().RegisterMeshFile(std::make_unique<IMeshFile>(name, std::move(nodes),
                                                                     std::vector<IMeshFile::SSkin>{{"Default", false}}));
}

struct MfModel {
  explicit MfModel(const char* mesh) {
    model = std::make_unique<CModelObject>(&script);
    model->SetMeshName(mesh);
    model->InitializeMesh();
  }
  ~MfModel() { model.reset(); }
  CModelObject* operator->() const { return model.get(); }
  MfScript script;
  std::unique_ptr<CModelObject> model;
};

void MfExpectNear(const vec3& a, const vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(ModelElementFlags, CollisionTraceAndPhysicsSwitches) {
  MfRegisterArm("arm.msh");
  MfModel m("arm.msh");
  MfScript& s = m.script;
  EXPECT_TRUE(s.EnableCollisionsElement(1, true));
  EXPECT_TRUE(s.IsElementCollsionsEnabled(1));
  EXPECT_EQ(s.GetElementFlags(1), 0x200000u);
  EXPECT_TRUE(s.EnableElementTraceColl(1, true));
  EXPECT_TRUE(s.EnableCollisionsElement(1, false));
  EXPECT_FALSE(s.IsElementCollsionsEnabled(1));
  EXPECT_TRUE(s.IsElementTraceCollEnabled(1));

  // Recursive physics switch reaches every mesh-element descendant, not the other root.
  EXPECT_TRUE(s.EnableElementPhysics(1, false, true));
  EXPECT_FALSE(s.IsElementPhysicsEnabled(1));
  EXPECT_FALSE(s.IsElementPhysicsEnabled(3));
  EXPECT_TRUE(s.IsElementPhysicsEnabled(0));
  EXPECT_TRUE(s.IsElementPhysicsEnabled(4));
  EXPECT_TRUE(s.EnableElementPhysics(1, true, false));
  EXPECT_TRUE(s.IsElementPhysicsEnabled(1));
  EXPECT_FALSE(s.IsElementPhysicsEnabled(2));

  struct Case { const char* name; int i; };
  constexpr Case kBad[] = {{"negative", -1}, {"past_end", 5}};
  for (const Case& c : kBad) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(s.EnableCollisionsElement(c.i, true));
    EXPECT_FALSE(s.EnableElementTraceColl(c.i, true));
    EXPECT_FALSE(s.EnableElementPhysics(c.i, true, true));
    EXPECT_FALSE(s.IsElementPhysicsEnabled(c.i));
    EXPECT_EQ(s.GetElementFlags(c.i), 0u);
  }
  MfScript unpaired;
  EXPECT_FALSE(unpaired.EnableCollisionsElement(0, true));
  EXPECT_FALSE(unpaired.IsElementCollsionsEnabled(0));
}

TEST(ModelElementFlags, RenderContextSeesFlagsOfTheLastSynchronisation) {
  MfRegisterArm("arm.msh");
  MfModel m("arm.msh");
  g_ThreadContextManager.Synchronize();
  ASSERT_TRUE(m->HideElement(2));
  EXPECT_TRUE(m.script.IsElementHidden(2));
  g_ThreadContextManager.SetThreadContext(2);
  const bool hiddenBefore = m.script.IsElementHidden(2);
  g_ThreadContextManager.SetThreadContext(0);
  g_ThreadContextManager.Synchronize();
  g_ThreadContextManager.SetThreadContext(2);
  const bool hiddenAfter = m.script.IsElementHidden(2);
  g_ThreadContextManager.SetThreadContext(0);
  EXPECT_FALSE(hiddenBefore);
  EXPECT_TRUE(hiddenAfter);
}

TEST(ModelElementFlags, LookupsByHashLowercaseAndPointer) {
  MfRegisterArm("arm.msh");
  MfModel m("arm.msh");
  EXPECT_EQ(m->FindElement(IMeshFile::NameHash("hand")), 2);
  EXPECT_EQ(m->FindElement(IMeshFile::NameHash("nose")), -1);
  EXPECT_EQ(m.script.GetElementID(IMeshFile::NameHash("Tail")), 4);
  EXPECT_EQ(m->FindElement("tail"), -1);
  EXPECT_EQ(m.script.GetElementIDByLowercaseName("tail"), 4);
  EXPECT_EQ(m->FindElementByLowercaseName(nullptr), -1);
  EXPECT_EQ(m.script.GetElementName(2), kvl::string_base<char>("hand"));
  EXPECT_STREQ(m.script.GetElementNameCStr(7), "");

  CMeshElement* hand = m->FindMeshElement("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand, &m->Element(2));
  EXPECT_EQ(hand->GetHElement(), m->GetHElement(2));
  EXPECT_EQ(m->GetElementTypeEditor(2), 4u);
  EXPECT_EQ(m->FindMeshElement("nose"), nullptr);
  EXPECT_TRUE(m->HasMeshElement(hand));
  EXPECT_TRUE(m->HasMeshElement(&m->GetElements()[4]));
  MfRegisterArm("arm2.msh");
  MfModel other("arm2.msh");
  EXPECT_FALSE(m->HasMeshElement(&other->Element(0)));
  EXPECT_FALSE(m->HasMeshElement(nullptr));
}

TEST(ModelElementFlags, PivotFromElementPutsTheElementAtTheOrigin) {
  MfRegisterArm("arm.msh");
  MfModel m("arm.msh");
  m->SetWorldPos(vec3(5, 0, 2));
  const mtx34 handLocalToObject = m->GetHierarchyElement()->GetWorldMatrix().get_inverted() * m->GetWorldMatrix(2);
  m.script.m_Moves.clear();
  m.script.SetPivotPointFromElement(2);
  const mtx34 hand = m->GetWorldMatrix(2);
  MfExpectNear(hand.get_translation(), vec3(0, 0, 0));
  MfExpectNear(hand.transform_vector(vec3(1, 0, 0)), vec3(1, 0, 0));
  MfExpectNear(hand.transform_vector(vec3(0, 0, 1)), vec3(0, 0, 1));
  // The elements kept their places relative to the object.
  const mtx34 after = m->GetHierarchyElement()->GetWorldMatrix().get_inverted() * m->GetWorldMatrix(2);
  MfExpectNear(after.get_translation(), handLocalToObject.get_translation());
  EXPECT_EQ(m.script.m_Moves, (std::vector<std::uint8_t>{1, 1}));
  m.script.SetPivotPointFromElement(9);  // guarded: nothing
  EXPECT_EQ(m.script.m_Moves.size(), 2u);
}

TEST(ModelElementFlags, ListedLocalMatricesAndNotifications) {
  MfRegisterArm("arm.msh");
  MfModel m("arm.msh");
  MfScript& s = m.script;
  s.m_Moves.clear();
  s.SetElementLocalMatrices(nullptr, 0, nullptr);
  EXPECT_EQ(s.m_Moves, (std::vector<std::uint8_t>{4}));

  const int ids[] = {3, 99, 0};
  const mtx34 ms[] = {CoTranslation(0, 0, 7), CoTranslation(9, 9, 9), CoTranslation(0, 2, 0)};
  s.SetElementLocalMatrices(ids, 3, ms);
  EXPECT_EQ(s.m_Moves.size(), 2u);
  mtx34 out[3];
  s.GetElementLocalMatrices(ids, 3, out);
  EXPECT_EQ(out[0].get_translation(), vec3(0, 0, 7));
  EXPECT_EQ(out[1], mtx34::IDENTITY);
  EXPECT_EQ(out[2].get_translation(), vec3(0, 2, 0));
  // The root moved up by 2: the finger follows.
  MfExpectNear(s.GetElementWorldPos(1), vec3(0, 3, 0));

  // A world write keeps the descendants' locals.
  const mtx34 fingerLocal = s.GetElementLocalMatrix(3);
  s.ElementSetWorldMatrixFromQuatPos(2, vec3(0, 0, 1), 1.5707963f, vec3(4, 4, 4));
  MfExpectNear(s.GetElementWorldPos(2), vec3(4, 4, 4));
  MfExpectNear(s.GetElementWorldMtx(2).transform_vector(vec3(1, 0, 0)), vec3(0, 1, 0));
  EXPECT_EQ(s.GetElementLocalMatrix(3), fingerLocal);

  s.FromUpForwardPosElementWorld(4, vec3(0, 1, 0), vec3(1, 0, 0), vec3(0, 0, -8));
  MfExpectNear(s.GetElementWorldMtx(4).transform_vector(vec3(0, 0, 1)), vec3(1, 0, 0));
  MfExpectNear(s.GetElementWorldPos(4), vec3(0, 0, -8));
  s.FromUpForwardPosElementLocal(3, vec3(0, 1, 0), vec3(0, 0, 1), vec3(0, 0, 2));
  MfExpectNear(s.GetElementLocalPos(3), vec3(0, 0, 2));
}

TEST(ModelElementFlags, ConversionsRoundTripOnScaledElements) {
  MfRegisterArm("arm.msh");
  MfModel m("arm.msh");
  m->SetWorldPos(vec3(1, 2, 3));
  const vec3 p(0.25f, -1.5f, 3.f);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    MfExpectNear(m.script.IModelObject::PointWorldToLocal(i, m.script.IModelObject::PointLocalToWorld(i, p)), p);
  }
  mtx34 inv;
  m.script.GetElementInvWorldMatrix(8, inv);
  EXPECT_EQ(inv, mtx34::IDENTITY);
  EXPECT_EQ(m.script.IModelObject::GetWorldXform().get_translation(), vec3(1, 2, 3));
}

TEST(ModelElementFlags, MeshAttributeMatricesAndCopyingPositions) {
  MfRegisterArm("arm.msh");
  MfModel a("arm.msh");
  MfModel b("arm.msh");
  const MeshConstBuffer::AttributeInfo info = (4u << 24) | 16u;
  EXPECT_EQ(a.script.GetMeshAttributeMtx(info, 1), mtx34::IDENTITY);
  a.script.SetMeshAttributeMtx(info, 1, CoTranslation(1, 2, 3));
  EXPECT_EQ(a.script.GetMeshAttributeMtx(info, 1).get_translation(), vec3(1, 2, 3));
  EXPECT_EQ(a.script.GetMeshAttributeMtx(info, 0), mtx34::IDENTITY);
  MfScript unpaired;
  EXPECT_EQ(unpaired.GetMeshAttributeMtx(info, 1), mtx34::IDENTITY);
  unpaired.SetMeshAttributeMtx(info, 1, CoTranslation(1, 2, 3));

  a.script.SetElementLocalPos(3, vec3(0, 0, 6));
  b.script.m_Moves.clear();
  b.script.CopyElementsPosition(&a.script);
  EXPECT_EQ(b.script.GetElementLocalPos(3), vec3(0, 0, 6));
  EXPECT_EQ(b.script.m_Moves, (std::vector<std::uint8_t>{4}));
  b.script.CopyElementsPosition(&unpaired);
  EXPECT_EQ(b.script.m_Moves.size(), 1u);
}

}  // namespace
