#include <gtest/gtest.h>

#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchyRepl.h"
#include "simcore/engine/CBS/Core/CoHierarchySync.h"
#include "simcore/engine/CBS/Core/CoHierarchySyncRepl.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

namespace {

using Token = cbs::contracts::ApiModifyMessagePipeReceivers;

// Records the translations of the transforms it receives; can echo them back.
struct EwXformLog : cbs::msg::IMessageReceiver {
  void OnReceive(CRTTIObject*, const cbs::msg::Message& message) override {
    const auto* xform = dynamic_cast<const MessageDataXform*>(message.GetData());
    if (xform == nullptr) return;
    xs.push_back(xform->m_Xform.m[0][3]);
    if (echoTo != nullptr) {
      MessageDataXform moved(xform->m_Xform);
      moved.m_Xform.m[0][3] += 1.f;
      echoTo->MsgXformChanged(moved);
    }
  }
  std::vector<float> xs;
  CoHierarchySync* echoTo = nullptr;
};

mtx34 EwAt(float x) {
  mtx34 m;
  m.m[0][3] = x;
  return m;
}

class HierarchySync : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    m_Target = CoHierarchy::Create(7);
    m_Sync = CoHierarchySync::Create(7);
    ASSERT_TRUE(m_Target && m_Sync);
    m_Source.SetValue(cbs::CPointer<CoHierarchy>(m_Target));
  }
  void TearDown() override {
    CoHierarchySync::GetSystemInstance().Release(m_Sync->GetHandle());
    CoHierarchy::GetSystemInstance().Release(m_Target->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    g_ThreadContextManager.Synchronize();
  }

  CoHierarchy* m_Target = nullptr;
  CoHierarchySync* m_Sync = nullptr;
  cbs::prop::PropertyOut<cbs::CPointer<CoHierarchy>> m_Source;
};

TEST_F(HierarchySync, UnconnectedTargetIsIgnored) {
  m_Sync->m_TargetHierarchy.SetValue(cbs::CPointer<CoHierarchy>(m_Target));
  m_Sync->OnCreate();
  EXPECT_FALSE(m_Sync->IsAttached());
}

TEST_F(HierarchySync, ConnectedTargetIsMirroredAndEchoesStop) {
  m_Sync->m_TargetHierarchy.Connect(&m_Source);
  m_Sync->OnCreate();
  EXPECT_TRUE(m_Sync->IsAttachedTo(m_Target));
  EXPECT_EQ(m_Sync->GetSynchronizer().GetCoHierarchy().Get(), m_Target);

  EwXformLog log;
  m_Sync->m_PipeOnXformChanged.RegisterReceiver(log, Token{});
  m_Target->SetWorldXform(EwAt(3.f));  // moves the child: the target's world goes out
  ASSERT_FALSE(log.xs.empty());
  EXPECT_FLOAT_EQ(log.xs.back(), 3.f);

  // An incoming matrix moves the target; what the move sends back is dropped while applying.
  log.echoTo = m_Sync;
  log.xs.clear();
  m_Sync->MsgXformChanged(MessageDataXform(EwAt(8.f)));
  EXPECT_FLOAT_EQ(m_Target->GetWorldXform().m[0][3], 8.f);
  ASSERT_FALSE(log.xs.empty());
  EXPECT_FLOAT_EQ(log.xs.back(), 8.f);

  // The typed pipe passes transforms only.
  log.echoTo = nullptr;
  log.xs.clear();
  m_Sync->m_PipeOnXformChanged.Send(cbs::msg::MessageDataSignal());
  EXPECT_TRUE(log.xs.empty());
  m_Sync->m_PipeOnXformChanged.ClearReceivers();
}

TEST_F(HierarchySync, PipesAreReflectedFields) {
  const CRTTI* cls = CoHierarchySync::GetSTTI();
  EXPECT_NE(cls->FindField("m_TargetHierarchy"), nullptr);
  const CRTTIFieldMessagePipe* out = cls->FindPipe(kvl::pstring("m_PipeOnXformChanged"));
  const CRTTIFieldMessagePipe* in = cls->FindPipe(kvl::pstring("m_PipeXformChanged"));
  ASSERT_TRUE(out && in);
  EXPECT_EQ(out->GetType(), RTTI_TYPE_MESSAGE_PIPE_OUT);
  EXPECT_EQ(out->GetPipe(static_cast<CRTTIObject*>(m_Sync)), &m_Sync->m_PipeOnXformChanged);

  // A transform arriving at the class's incoming pipe reaches the handler.
  auto* pipeIn = const_cast<cbs::msg::MessagePipe*>(in->GetPipe(static_cast<const CRTTIObject*>(m_Sync)));
  ASSERT_NE(pipeIn, nullptr);
  ASSERT_NE(pipeIn->ToMessageReceiver(), nullptr);
  m_Sync->m_TargetHierarchy.Connect(&m_Source);
  m_Sync->OnCreate();
  const MessageDataXform moved(EwAt(5.f));
  pipeIn->ToMessageReceiver()->OnReceive(m_Sync, cbs::msg::Message(cbs::msg::MessageHeader(nullptr), &moved));
  EXPECT_FLOAT_EQ(m_Target->GetWorldXform().m[0][3], 5.f);
}

}  // namespace

namespace {

TEST(HierarchySyncRepl, ReplicatedClassesAreFlaggedAndUnpinTheirEntity) {
  EXPECT_TRUE(CoHierarchySyncRepl::GetSTTI()->IsClassFlag(0x10));
  EXPECT_TRUE(CoHierarchyRepl::GetSTTI()->IsClassFlag(0x10));
  EXPECT_EQ(CoHierarchySyncRepl::GetSTTI()->GetBaseClassPtr(), CoHierarchySync::GetSTTI());
  cbs::CEntity entity;
  CoHierarchySyncRepl* repl = CoHierarchySyncRepl::Create(7);
  ASSERT_NE(repl, nullptr);
  entity.AddComponent(repl);
  ASSERT_TRUE(entity.AnyEntityFlagSet(cbs::FEntity::STATIC));
  entity.Initialize(true);
  EXPECT_FALSE(entity.AnyEntityFlagSet(cbs::FEntity::STATIC));
  entity.RemoveComponent(repl);
  CoHierarchySyncRepl::GetSystemInstance().Release(repl->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  g_ThreadContextManager.Synchronize();
}

}  // namespace
