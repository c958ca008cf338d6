#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "simcore/engine/Levels/CCtrlObjGrid.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace ctrlobj_raytest_test {

// An engine object whose ray answers are set by the test.
class RtObject : public CControlObject {
 public:
  explicit RtObject(IControlObject* script) : CControlObject(script) {}
  bool Raytrace(const vec3& from, vec3& hit, SExtCollInfo*) override {
    m_TraceFrom = from;
    if (m_TraceStop) hit = *m_TraceStop;
    return m_TraceStop != nullptr;
  }
  bool Raytest(const vec3&, const vec3& to, const SExtCollInfo*) override {
    ++m_Tests;
    m_LastEnd = to;
    return m_Blocks;
  }
  const vec3* m_TraceStop = nullptr;
  vec3 m_TraceFrom;
  vec3 m_LastEnd;
  int m_Tests = 0;
  bool m_Blocks = true;
};

struct RtPair {
  RtPair() : engine(std::make_unique<RtObject>(&script)) {}
  ~RtPair() { engine.reset(); }
  RtObject* operator->() const { return engine.get(); }
  RtObject* get() const { return engine.get(); }
  ctrlobj_test::CoScript script;
  std::unique_ptr<RtObject> engine;
};

class RtModelScript : public IGSObject, public IControlObject, public IModelObject {
 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
};

}  // namespace ctrlobj_raytest_test

namespace {

using ctrlobj_raytest_test::RtModelScript;
using ctrlobj_raytest_test::RtPair;

// Me at the origin, the target at (10, 0, 0), a blocker between them; all in one grid.
// Objects without a shape share one extents box: it is restored after each test.
class ControlObjectRaytest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_SavedExtents = me->GetExtents();
    me->SetExtents(extents(vec3(-0.5f, -0.5f, -0.5f), vec3(0.5f, 0.5f, 0.5f)));
    for (RtPair* p : {&me, &target, &blocker}) {
      (*p)->SetLevel(&level, false);
      grid.InsertObject(p->get());
    }
    target->SetWorldPos(vec3(10, 0, 0));
    blocker->SetWorldPos(vec3(5, 0, 0));
  }
  void TearDown() override {
    for (RtPair* p : {&me, &target, &blocker}) {
      grid.RemoveObject(p->get(), false, true);
      (*p)->SetLevel(nullptr, false);
    }
    me->SetExtents(m_SavedExtents);
  }
  void SetSharedExtents(const extents& e) {
    me->SetExtents(e);
    for (RtPair* p : {&me, &target, &blocker}) (*p)->RecalcExtents();
  }
  extents m_SavedExtents;
  CLevel level;
  CCtrlObjGrid grid;
  RtPair me;
  RtPair target;
  RtPair blocker;
};

TEST_F(ControlObjectRaytest, ObjectsInTheWayBlockOnlyWithTheObjectFlag) {
  IControlObject& s = me.script;
  EXPECT_TRUE(s.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x0));
  EXPECT_TRUE(s.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x2));
  EXPECT_EQ(blocker->m_Tests, 0);
  EXPECT_FALSE(s.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x1));
  // Neither end tests itself.
  EXPECT_EQ(me->m_Tests, 0);
  EXPECT_EQ(target->m_Tests, 0);

  blocker->ClearFlag(COFlags::RAYTRACE_COLLISION);
  EXPECT_TRUE(s.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x1));
  blocker->SetFlag(COFlags::RAYTRACE_COLLISION);
  blocker->SetWorldPos(vec3(5, 4, 0));  // its box is off the segment's box
  EXPECT_TRUE(s.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x1));
  blocker->SetWorldPos(vec3(5, 0, 0));
  blocker->m_Blocks = false;
  EXPECT_TRUE(s.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x1));
}

TEST_F(ControlObjectRaytest, EndPointStopsAtTheTarget) {
  const vec3 surface(9.5f, 0, 0);
  target->m_TraceStop = &surface;
  blocker->m_Blocks = false;
  EXPECT_TRUE(me.script.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x1));
  EXPECT_EQ(blocker->m_LastEnd, surface);
  // A blocker past the target's surface is out of the segment's box.
  blocker->SetWorldPos(vec3(9.9f, 0, 0));
  SetSharedExtents(extents(vec3(-0.1f, -0.1f, -0.1f), vec3(0.1f, 0.1f, 0.1f)));
  blocker->m_Blocks = true;
  EXPECT_TRUE(me.script.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(10, 0, 0), 0x1));
}

TEST_F(ControlObjectRaytest, FromMeToTargetUsesWorldPositionsAndOffsets) {
  me->SetWorldPos(vec3(0, 1, 0));
  const vec3 up(0, 2, 0);
  EXPECT_FALSE(me.script.RaytestFromMeToTarget(&target.script, nullptr, nullptr, 0x1));
  EXPECT_EQ(target->m_TraceFrom, vec3(0, 1, 0));
  EXPECT_EQ(blocker->m_LastEnd, vec3(10, 0, 0));
  SetSharedExtents(extents(vec3(-0.5f, -0.5f, -0.5f), vec3(0.5f, 3.f, 0.5f)));
  me.script.RaytestFromMeToTarget(&target.script, &up, &up, 0x1);
  EXPECT_EQ(target->m_TraceFrom, vec3(0, 3, 0));
  EXPECT_EQ(blocker->m_LastEnd, vec3(10, 2, 0));
}

TEST_F(ControlObjectRaytest, NullTargetsAndMissingLevelsAnswerFalse) {
  EXPECT_FALSE(me.script.RaytestToTarget(nullptr, vec3(0, 0, 0), vec3(1, 0, 0), 0));
  EXPECT_FALSE(me.script.RaytestFromMeToTarget(nullptr, nullptr, nullptr, 0));
  ctrlobj_test::CoScript unpaired;
  EXPECT_FALSE(me.script.RaytestToTarget(&unpaired, vec3(0, 0, 0), vec3(1, 0, 0), 0));
  me->SetLevel(nullptr, false);
  EXPECT_FALSE(me.script.RaytestToTarget(&target.script, vec3(0, 0, 0), vec3(1, 0, 0), 0));

  // Without a ground to find the object keeps its matrix; with no level at all too.
  me->SetWorldPos(vec3(1, 2, 3));
  const mtx34 before = me->GetWorldXform();
  me.script.AlignToGround();
  me->SetLevel(&level, false);
  me.script.AlignToGround();
  EXPECT_EQ(me->GetWorldXform(), before);
  me.script.RenderWorldExtents(vec4(1, 0, 0, 1), true);
  unpaired.RenderWorldExtents(vec4(1, 0, 0, 1), true);
}

TEST(ControlObjectMeshParent, NameOfTheElementTheObjectHangsUnder) {
  std::vector<IMeshFile::SNode> nodes(2);
  nodes[0].m_Name = "body";
  nodes[1] = {"hand_r", 0, 4, mtx34::IDENTITY, 0};
  CMeshMgr::Instance().RegisterMeshFile(
      std::make_unique<IMeshFile>("holder.msh", std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}}));
  RtModelScript modelScript;
  CModelObject model(&modelScript);
  model.SetMeshName("holder.msh");
  model.InitializeMesh();
  ctrlobj_test::CoPair sword;
  EXPECT_EQ(sword.script->GetParentMeshElementName(), kvl::string_base<char>());
  model.AttachChildToMeshElement(sword.get(), model.GetHElement(1), false);
  EXPECT_EQ(sword.script->GetParentMeshElement(), 1);
  EXPECT_EQ(sword.script->GetParentMeshElementName(), kvl::string_base<char>("hand_r"));
  model.AttachChildToMeshElement(sword.get(), nullptr, false);
  EXPECT_EQ(sword.script->GetParentMeshElementName(), kvl::string_base<char>());
  model.DetachChild(sword.get(), false);
}

}  // namespace
