#include <gtest/gtest.h>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/FComponent.h"
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/CBS/Messages/MessageDataCanAcceptPosRotReplData.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace au_xform {

// A pooled listener. Its count lives outside the object: a released object's memory is
// reused by the next one created.
class PooledListener : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(au_xform::PooledListener)
 public:
  bool IsCreated() const override { return true; }
  void NotifyXformChanged(const CoWorldXform*, unsigned char) override { ++s_Calls; }
  static int s_Calls;
};
int PooledListener::s_Calls = 0;

}  // namespace au_xform

QE_GEN_IMPLEMENT_COMPONENT(au_xform::PooledListener, cbs::CComponent::GetSTTI(), "AuXformListener.gen", 1,
                           rtti::gen::kMemComponents, true)
void au_xform::PooledListener::RegisterSTTI(CRTTI*) {}

namespace {

using au_xform::PooledListener;
using AuToken = cbs::contracts::ApiModifyMessagePipeReceivers;

constexpr cbs::WorldIndex kAuXformWorld = 11;

mtx34 AuAt(vec3 t) {
  mtx34 m = mtx34::IDENTITY;
  m.set_translation(t);
  return m;
}

PooledListener* AuMakeActiveListener() {
  PooledListener* l = PooledListener::Create(kAuXformWorld);
  l->SetComponentFlags(cbs::FComponent::SELF_ACTIVE | cbs::FComponent::PARENT_ENTITY_ACTIVE);
  return l;
}

void AuReleaseListener(PooledListener* l) {
  PooledListener::GetSystemInstance().Release(l->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

class WorldXformListenerHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    PooledListener::s_Calls = 0;
  }
  void TearDown() override { g_ThreadContextManager.Synchronize(); }
};

TEST_F(WorldXformListenerHandles, ReleasedListenerIsSkippedAndItsSlotsNextTenantIsNotTold) {
  CoWorldXform xform;
  PooledListener* first = AuMakeActiveListener();
  xform.AddOnXformChanged(first);
  xform.SetWorldXform(AuAt({1, 0, 0}));
  ASSERT_EQ(PooledListener::s_Calls, 1);

  AuReleaseListener(first);
  // The next object of the class takes the freed slot: an entry kept by address would tell
  // it about a transform it never asked for.
  PooledListener* tenant = AuMakeActiveListener();
  xform.SetWorldXform(AuAt({2, 0, 0}));
  EXPECT_EQ(PooledListener::s_Calls, 1);

  // A dead entry counts as null: adding null leaves no second empty entry to walk, and the
  // tenant, once added, is told.
  xform.AddOnXformChanged(nullptr);
  xform.AddOnXformChanged(tenant);
  xform.SetWorldXform(AuAt({3, 0, 0}));
  EXPECT_EQ(PooledListener::s_Calls, 2);
  xform.RemoveOnXformChanged(tenant);
  xform.SetWorldXform(AuAt({4, 0, 0}));
  EXPECT_EQ(PooledListener::s_Calls, 2);
  AuReleaseListener(tenant);
}

// Answers the acceptance query: refuses what it is told to.
struct AuAcceptAnswer : cbs::msg::IMessageReceiver {
  bool refuseRotation = false;
  bool refusePosition = false;
  int asked = 0;
  void OnReceive(CRTTIObject*, const cbs::msg::Message& message) override {
    const auto* q = dynamic_cast<const MessageDataCanAcceptPosRotReplData*>(message.GetData());
    if (q == nullptr) return;
    ++asked;
    q->m_Handled = true;
    if (refuseRotation) q->DontAcceptRotationData();
    if (refusePosition) q->DontAcceptPositionData();
  }
};

TEST(WorldXformAcceptance, DefaultQueryAcceptsBoth) {
  MessageDataCanAcceptPosRotReplData q;
  EXPECT_FALSE(q.m_Handled);
  EXPECT_TRUE(q.CanAcceptPosData());
  EXPECT_TRUE(q.CanAcceptRotData());
  q.DontAcceptRotationData();
  EXPECT_FALSE(q.CanAcceptRotData());
  EXPECT_TRUE(q.CanAcceptPosData());
}

TEST(WorldXformAcceptance, ResolveAppliesOnlyWhatTheAnswerAllows) {
  struct Case {
    const char* name;
    bool answer;  // a receiver is connected
    bool refuseRotation;
    bool refusePosition;
    bool rotated;
    bool moved;
  };
  constexpr Case kCases[] = {
      {"nobody_answers", false, false, false, true, true},
      {"answer_accepts_both", true, false, false, true, true},
      {"refuses_position", true, false, true, true, false},
      {"refuses_rotation", true, true, false, false, true},
      {"refuses_both", true, true, true, false, false},
  };
  CoWorldXform sender;
  mtx34 turned = mtx34::rotation_z(90.f);
  turned.set_translation({3, 4, 5});
  sender.SetWorldXform(turned);
  sender.OnReplicationPrepare();

  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CoWorldXform receiver;
    AuAcceptAnswer answer;
    answer.refuseRotation = c.refuseRotation;
    answer.refusePosition = c.refusePosition;
    if (c.answer) receiver.m_PipeCanAcceptPosRotReplData.RegisterReceiver(answer, AuToken{});
    receiver.OnReplicationStart();
    EXPECT_EQ(receiver.m_HasPosRotReplDataHandler, c.answer);

    const mtx34 before = AuAt({1, 1, 1});
    receiver.SetWorldXform(before);
    receiver.m_RepPosition = sender.m_RepPosition;
    receiver.m_RepQuat = sender.m_RepQuat;
    EXPECT_EQ(receiver.OnReplicationResolve(), c.rotated || c.moved);
    // Asked again at each resolve once somebody answered at the start.
    EXPECT_EQ(answer.asked, c.answer ? 2 : 0);

    const mtx34& got = receiver.GetWorldXform();
    EXPECT_EQ(got.get_translation(), c.moved ? (vec3{3, 4, 5}) : (vec3{1, 1, 1}));
    EXPECT_NEAR(got(1, 0), c.rotated ? 1.f : 0.f, 1e-2f);  // x axis turned onto y
    EXPECT_EQ(receiver.GetRootUpdateRevision(), (c.rotated || c.moved) ? 2u : 1u);
  }
  g_ThreadContextManager.Synchronize();
}

TEST(WorldXformAcceptance, ForcedEntityPlacementIsUsedOnceThroughTheEntity) {
  g_ThreadContextManager.Synchronize();
  cbs::CEntity entity;
  CoWorldXform xform;
  ASSERT_TRUE(entity.AddComponent(&xform, false));
  entity.SetRootXform(&xform);
  xform.EnableForceEntityXformForAllHierarchyOnce();
  xform.m_RepPosition = {7, 0, 0};
  xform.m_RepQuat = cbs::xform::PackXformQuat(mtx34::IDENTITY);
  ASSERT_TRUE(xform.OnReplicationResolve());
  EXPECT_FALSE(xform.m_ForceEntityXformForAllHierarchyOnce);
  EXPECT_EQ(entity.GetWorldXform().get_translation(), (vec3{7, 0, 0}));
  entity.RemoveComponent(&xform, false);
  g_ThreadContextManager.Synchronize();
}

TEST(WorldXformAcceptance, PipeIsAReflectedFieldAndMovesWithTheTransform) {
  CoWorldXform source;
  const CRTTIFieldMessagePipe* pipe = CoWorldXform::GetSTTI()->FindPipe(kvl::pstring("m_PipeCanAcceptPosRotReplData"));
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->GetType(), RTTI_TYPE_MESSAGE_PIPE_OUT);
  EXPECT_EQ(pipe->GetPipe(static_cast<CRTTIObject*>(&source)), &source.m_PipeCanAcceptPosRotReplData);
  AuAcceptAnswer answer;
  source.m_PipeCanAcceptPosRotReplData.RegisterReceiver(answer, AuToken{});
  CoWorldXform moved(std::move(source));
  EXPECT_FALSE(source.m_PipeCanAcceptPosRotReplData.HasReceivers());
  moved.OnReplicationStart();
  EXPECT_TRUE(moved.m_HasPosRotReplDataHandler);
  g_ThreadContextManager.Synchronize();
}

}  // namespace
