#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoWorldXformRepl.h"
#include "simcore/engine/CBS/Core/CoWorldXformStatic.h"
#include "simcore/engine/CBS/Core/FEntity.h"
#include "simcore/engine/CBS/Core/FComponent.h"
#include "simcore/engine/CBS/Messages/MessageDataXform.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

void ExpectMtxNear(const mtx34& a, const mtx34& b, float tol = 1e-5f) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.at(i), b.at(i), tol) << "element " << i;
}

mtx34 ScaleTranslate(vec3 s, vec3 t) { return mtx34({s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}, t); }

// Reads as a render thread for the lifetime of the object.
class RenderContextScope {
 public:
  RenderContextScope() : m_Saved(g_ThreadContextManager.GetThreadContext()) { g_ThreadContextManager.SetThreadContext(2); }
  ~RenderContextScope() { g_ThreadContextManager.SetThreadContext(m_Saved); }

 private:
  std::uint32_t m_Saved;
};

class WorldXformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    CoWorldXform::m_GlobalFrameStamp = 0;
  }
  void TearDown() override { g_ThreadContextManager.Synchronize(); }
  // One rendered frame: the stamp advances, then the synchronisation point runs.
  static void EndFrame() {
    ++CoWorldXform::m_GlobalFrameStamp;
    g_ThreadContextManager.Synchronize();
  }
};

TEST_F(WorldXformTest, NewTransformIsIdentityInEveryContext) {
  CoWorldXform xform;
  ExpectMtxNear(xform.GetWorldXform(), mtx34::IDENTITY, 0.f);
  ExpectMtxNear(xform.GetInvWorldXform(), mtx34::IDENTITY, 0.f);
  ExpectMtxNear(xform.GetPrevWorldXform(), mtx34::IDENTITY, 0.f);
  EXPECT_EQ(xform.GetUpdateRevision(), 0u);
  RenderContextScope render;
  ExpectMtxNear(xform.GetWorldXform(), mtx34::IDENTITY, 0.f);
  ExpectMtxNear(xform.GetInvWorldXform(), mtx34::IDENTITY, 0.f);
}

struct InverseCase {
  const char* name;
  mtx34 world;
  mtx34 inverse;
};

TEST_F(WorldXformTest, InverseFollowsAffineFormula) {
  const InverseCase cases[] = {
      {"translation", ScaleTranslate({1, 1, 1}, {1, 2, 3}), ScaleTranslate({1, 1, 1}, {-1, -2, -3})},
      {"scale_translation", ScaleTranslate({2, 4, 0.5f}, {1, 2, 3}), ScaleTranslate({0.5f, 0.25f, 2}, {-0.5f, -0.5f, -6})},
      // 90 degrees about z then translate: inverse rotates back and carries -(R^T T).
      {"rotation_z", mtx34({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 0, 0}), mtx34({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 5, 0})},
      {"shear", mtx34({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 0}), mtx34({1, 0, 0}, {-1, 1, 0}, {0, 0, 1}, {0, 0, 0})},
  };
  for (const InverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoWorldXform xform;
    xform.SetWorldXform(c.world);
    ExpectMtxNear(xform.GetWorldXform(), c.world, 0.f);
    ExpectMtxNear(xform.GetInvWorldXform(), c.inverse);
    ExpectMtxNear(xform.GetWorldXform() * xform.GetInvWorldXform(), mtx34::IDENTITY);
    EXPECT_EQ(xform.GetLookAtWorldPosition(), c.world.get_translation());
  }
}

TEST_F(WorldXformTest, RenderContextSeesWriteOnlyAfterSynchronisation) {
  CoWorldXform xform;
  const mtx34 m = ScaleTranslate({1, 1, 1}, {4, 5, 6});
  xform.SetWorldXform(m);
  xform.SetWorldXform(m);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 1u);  // two writes, one slot
  EXPECT_EQ(xform.GetRootUpdateRevision(), 2u);
  ExpectMtxNear(xform.GetWorldXform(), m, 0.f);
  {
    RenderContextScope render;
    ExpectMtxNear(xform.GetWorldXform(), mtx34::IDENTITY, 0.f);
  }
  EndFrame();
  RenderContextScope render;
  ExpectMtxNear(xform.GetWorldXform(), m, 0.f);
  ExpectMtxNear(xform.GetInvWorldXform(), ScaleTranslate({1, 1, 1}, {-4, -5, -6}));
}

TEST_F(WorldXformTest, PreviousMatrixIsLastFramesRenderCopy) {
  CoWorldXform xform;
  const mtx34 first = ScaleTranslate({1, 1, 1}, {1, 0, 0});
  const mtx34 second = ScaleTranslate({1, 1, 1}, {2, 0, 0});
  xform.SetWorldXform(first);
  EndFrame();
  xform.SetWorldXform(second);
  EndFrame();
  ExpectMtxNear(xform.GetPrevWorldXform(), second, 0.f);  // same frame as the copy
  ++CoWorldXform::m_GlobalFrameStamp;  // the next frame reads the recorded history
  ExpectMtxNear(xform.GetPrevWorldXform(), first, 0.f);
  ++CoWorldXform::m_GlobalFrameStamp;  // not written for a frame: no motion
  ExpectMtxNear(xform.GetPrevWorldXform(), second, 0.f);
}

TEST_F(WorldXformTest, SingularMatrixKeepsIdentityInverseAndReportsOnce) {
  CoWorldXform xform;
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    xform.SetWorldXform(ScaleTranslate({0, 1, 1}, {1, 2, 3}));
    xform.SetWorldXform(ScaleTranslate({1, 0, 1}, {1, 2, 3}));
  }
  ExpectMtxNear(xform.GetInvWorldXform(), mtx34::IDENTITY, 0.f);
  EXPECT_EQ(xform.GetRootUpdateRevision(), 2u);
  mtx34 nan = mtx34::IDENTITY;
  nan(0, 3) = std::numeric_limits<float>::quiet_NaN();
  CoWorldXformStatic still;
  still.SetWorldXform(nan);
  ExpectMtxNear(still.GetInvWorldXform(), mtx34::IDENTITY, 0.f);
}

// A parent that places its child as hierarchy transforms do: child world = parent world x
// child local, redone whenever the parent's world matrix changes.
class TestChildXform : public CoWorldXform {
 public:
  const mtx34& GetLocalXform() const override { return m_Local; }
  void SetLocalXform(const mtx34& local) override {
    m_Local = local;
    SetWorldXform(m_ParentWorld * m_Local);
  }
  void PlaceUnder(const mtx34& parentWorld) {
    m_ParentWorld = parentWorld;
    SetWorldXform(m_ParentWorld * m_Local);
  }

 private:
  mtx34 m_Local;
  mtx34 m_ParentWorld;
};

class TestParentXform : public CoWorldXform {
 public:
  TestChildXform* m_Child = nullptr;

 protected:
  void OnWorldXformChanged() override {
    if (m_Child != nullptr) m_Child->PlaceUnder(GetWorldXform());
  }
};

TEST_F(WorldXformTest, SettingLocalMatrixMovesChildren) {
  TestParentXform parent;
  TestChildXform child;
  parent.m_Child = &child;
  child.SetLocalXform(ScaleTranslate({1, 1, 1}, {0, 1, 0}));
  parent.SetLocalXform(ScaleTranslate({2, 2, 2}, {10, 0, 0}));
  ExpectMtxNear(child.GetWorldXform(), ScaleTranslate({2, 2, 2}, {10, 2, 0}));
  ExpectMtxNear(child.GetInvWorldXform(), ScaleTranslate({0.5f, 0.5f, 0.5f}, {-5, -1, 0}));
  mtx34 viaField;
  ASSERT_TRUE(CoWorldXform::GetTransform(&child, viaField));
  ExpectMtxNear(viaField, ScaleTranslate({1, 1, 1}, {0, 1, 0}), 0.f);
  EXPECT_FALSE(CoWorldXform::SetTransform(&parent, ScaleTranslate({1, 1, 1}, {0, 0, 7})));
  ExpectMtxNear(child.GetWorldXform(), ScaleTranslate({1, 1, 1}, {0, 1, 7}));
}

// Counts the notifications a transform sends it.
class TestXformListener : public CoWorldXform {
 public:
  explicit TestXformListener(bool created) : m_Created(created) {}
  bool IsCreated() const override { return m_Created; }
  void NotifyXformChanged(const CoWorldXform* xform, unsigned char flags) override {
    ++m_Calls;
    m_LastFrom = xform;
    m_LastFlags = flags;
  }
  int m_Calls = 0;
  const CoWorldXform* m_LastFrom = nullptr;
  unsigned char m_LastFlags = 0;

 private:
  bool m_Created;
};

TEST_F(WorldXformTest, ListenersAreToldOnceAndOnlyWhenActive) {
  CoWorldXform xform;
  TestXformListener active(true);
  active.SetComponentFlags(cbs::FComponent::SELF_ACTIVE | cbs::FComponent::PARENT_ENTITY_ACTIVE);
  TestXformListener pending(false);  // not created yet: its activation waits
  pending.SetComponentFlags(cbs::FComponent::SELF_ACTIVE | cbs::FComponent::PARENT_ENTITY_ACTIVE);
  TestXformListener inactive(true);
  xform.AddOnXformChanged(&active);
  xform.AddOnXformChanged(&active);
  xform.AddOnXformChanged(&pending);
  xform.AddOnXformChanged(&inactive);
  xform.AddOnXformChanged(nullptr);
  xform.SetWorldXform(ScaleTranslate({1, 1, 1}, {1, 0, 0}));
  EXPECT_EQ(active.m_Calls, 1);
  EXPECT_EQ(active.m_LastFrom, &xform);
  EXPECT_EQ(active.m_LastFlags, 1);
  EXPECT_EQ(pending.m_Calls, 0);
  EXPECT_EQ(inactive.m_Calls, 0);
  xform.ForceNotifyOnXformChanged();
  EXPECT_EQ(active.m_Calls, 2);
  xform.RemoveOnXformChanged(&active);
  xform.SetWorldXform(ScaleTranslate({1, 1, 1}, {2, 0, 0}));
  EXPECT_EQ(active.m_Calls, 2);
}

TEST_F(WorldXformTest, StaticTransformKeepsNoHistoryOrRevision) {
  CoWorldXformStatic xform;
  xform.SetWorldXform(ScaleTranslate({2, 2, 2}, {1, 1, 1}));
  EXPECT_EQ(xform.GetUpdateRevision(), 0u);
  EXPECT_EQ(g_ThreadContextManager.GetQueuedCount(), 0u);
  ExpectMtxNear(xform.GetPrevWorldXform(), xform.GetWorldXform(), 0.f);
  ExpectMtxNear(xform.GetInvWorldXform(), ScaleTranslate({0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}));
}

TEST_F(WorldXformTest, PackedRotationRoundTrips) {
  const mtx34 rotations[] = {mtx34::IDENTITY, mtx34::rotation_x(90.f), mtx34::rotation_y(-135.f),
                             mtx34::rotation_xyz({30.f, 45.f, 60.f}), mtx34::rotation_z(180.f)};
  for (const mtx34& r : rotations) {
    const mtx34 back = cbs::xform::UnpackXformQuat(cbs::xform::PackXformQuat(r));
    ExpectMtxNear(back, r, 3e-3f);
  }
}

TEST_F(WorldXformTest, ReplicatedRotationKeepsAxisScale) {
  CoWorldXform sender;
  sender.SetWorldXform(mtx34::rotation_z(90.f) * ScaleTranslate({1, 1, 1}, {0, 0, 0}));
  sender.SetWorldXform([] {
    mtx34 m = mtx34::rotation_z(90.f);
    m.set_translation({3, 4, 5});
    return m;
  }());
  sender.OnReplicationPrepare();
  CoWorldXform receiver;
  receiver.SetWorldXform(ScaleTranslate({2, 1, 1}, {0, 0, 0}));
  receiver.m_RepPosition = sender.m_RepPosition;
  receiver.m_RepQuat = sender.m_RepQuat;
  ASSERT_TRUE(receiver.OnReplicationResolve());
  const mtx34& got = receiver.GetWorldXform();
  EXPECT_NEAR(length(got.get_column(0)), 2.f, 1e-4f);
  EXPECT_NEAR(length(got.get_column(1)), 1.f, 1e-4f);
  EXPECT_NEAR(length(got.get_column(2)), 1.f, 1e-4f);
  EXPECT_NEAR(got(1, 0), 2.f, 1e-2f);  // x axis turned onto y
  EXPECT_EQ(got.get_translation(), (vec3{3, 4, 5}));
}

TEST_F(WorldXformTest, NonFiniteReplicatedPositionIsRejected) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float b : bad) {
    CoWorldXform xform;
    const mtx34 before = ScaleTranslate({1, 1, 1}, {1, 2, 3});
    xform.SetWorldXform(before);
    xform.m_RepPosition = {0.f, b, 0.f};
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(xform.OnReplicationResolve());
    ExpectMtxNear(xform.GetWorldXform(), before, 0.f);
    EXPECT_EQ(xform.GetRootUpdateRevision(), 1u);
  }
}

TEST_F(WorldXformTest, MoveTakesMatricesAndRevision) {
  CoWorldXform source;
  source.SetWorldXform(ScaleTranslate({1, 1, 1}, {9, 0, 0}));
  CoWorldXform moved(std::move(source));
  ExpectMtxNear(moved.GetWorldXform(), ScaleTranslate({1, 1, 1}, {9, 0, 0}), 0.f);
  EXPECT_EQ(moved.GetRootUpdateRevision(), 1u);
}

}  // namespace

namespace {

TEST(WorldXformRepl, ActivationClearsTheEntitysStaticFlag) {
  auto entity = std::make_unique<cbs::CEntity>();
  ASSERT_TRUE(entity->AnyEntityFlagSet(cbs::FEntity::STATIC));
  CoWorldXformRepl repl;
  repl.SetEntity(entity.get(), false);
  repl.OnActivate();
  EXPECT_FALSE(entity->AnyEntityFlagSet(cbs::FEntity::STATIC));
  repl.SetEntity(nullptr, false);
}

TEST(WorldXformFields, ReflectedFieldsAreRegistered) {
  const char* const interfaceFields[] = {"WorldXform", "LocalXform"};
  for (const char* name : interfaceFields) {
    SCOPED_TRACE(name);
    EXPECT_NE(ICoWorldXform::GetSTTI()->FindField(name), nullptr);
  }
  struct Own {
    const char* name;
    bool replicated;
  };
  constexpr Own kOwnFields[] = {{"m_RepPosition", true}, {"m_RepQuat", true}, {"Transform", false}};
  for (const Own& f : kOwnFields) {
    SCOPED_TRACE(f.name);
    const CRTTIField* field = CoWorldXform::GetSTTI()->FindField(f.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->IsReplicated(), f.replicated);
  }
  // Writing the "Transform" field through its text form moves the transform.
  CoWorldXform xform;
  xform.SetWorldXform(ScaleTranslate({1, 1, 1}, {1, 2, 3}));
  const CRTTIField* transform = CoWorldXform::GetSTTI()->FindField("Transform");
  ASSERT_NE(transform, nullptr);
  const kvl::string_base<char> text = const_cast<CRTTIField*>(transform)->ToString(&xform);
  CoWorldXform other;
  transform->FromString(&other, text.c_str());
  ExpectMtxNear(other.GetWorldXform(), xform.GetWorldXform(), 1e-4f);
}

}  // namespace
