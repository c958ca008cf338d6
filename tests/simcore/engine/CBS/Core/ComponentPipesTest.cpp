#include <gtest/gtest.h>

#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace f7_pipes {

class PipeProbe : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(f7_pipes::PipeProbe)
};

}  // namespace f7_pipes

QE_GEN_IMPLEMENT_COMPONENT(f7_pipes::PipeProbe, cbs::CComponent::GetSTTI(), "F7PipeProbe.gen", 1,
                           rtti::gen::kMemComponents, false)
void f7_pipes::PipeProbe::RegisterSTTI(CRTTI*) {}

namespace {

using f7_pipes::PipeProbe;

constexpr cbs::WorldIndex kPipeWorld = 19;

// Delivers one message, as a sender connected to the component's pipe would.
void PipeDeliver(const char* pipeName, cbs::CComponent* target, const cbs::msg::IMessageData* data) {
  const CRTTIFieldMessagePipe* field = target->GetRTTI()->FindPipe(kvl::pstring(pipeName));
  ASSERT_NE(field, nullptr) << pipeName;
  ASSERT_EQ(field->GetType(), RTTI_TYPE_MESSAGE_PIPE_IN);
  cbs::msg::MessagePipe* pipe = static_cast<const CRTTIFieldMessagePipeIn*>(field)->GetPipe(target);
  ASSERT_NE(pipe, nullptr);
  ASSERT_NE(pipe->ToMessageReceiver(), nullptr);
  pipe->ToMessageReceiver()->OnReceive(target, cbs::msg::Message(cbs::msg::MessageHeader(nullptr), data));
}

TEST(ComponentPipes, ActivatePipesAreTheComponentsOwnPipesInOrder) {
  const CRTTI* cls = cbs::CComponent::GetSTTI();
  std::vector<const char*> names;
  for (const CRTTIFieldMessagePipe* f : cls->GetPipes()) names.push_back(f->GetName());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[0], "m_PipeActivate");
  EXPECT_STREQ(names[1], "m_PipeDeactivate");
}

// A signal on the deactivate pipe deactivates, one on the activate pipe brings the component
// back; repeats change nothing. Derived classes reach the pipes through their base.
TEST(ComponentPipes, SignalsOnThePipesSwitchActivity) {
  g_ThreadContextManager.SetThreadContext(0);
  cbs::CEntity entity;
  PipeProbe* probe = PipeProbe::Create(kPipeWorld);
  ASSERT_NE(probe, nullptr);
  const cbs::detail::Handle handle = probe->GetHandle();
  entity.AddComponent(probe, false);
  entity.Initialize(true);
  ASSERT_TRUE(probe->IsActive());

  const cbs::msg::MessageDataSignal signal;
  PipeDeliver("m_PipeDeactivate", probe, &signal);
  EXPECT_FALSE(probe->IsActive());
  PipeDeliver("m_PipeDeactivate", probe, &signal);
  EXPECT_FALSE(probe->IsActive());
  PipeDeliver("m_PipeActivate", probe, &signal);
  EXPECT_TRUE(probe->IsActive());
  PipeDeliver("m_PipeActivate", probe, &signal);
  EXPECT_TRUE(probe->IsActive());

  entity.OnDestroy();
  if (cbs::GetComponentsPool().GetComponentImpl(handle) != nullptr) PipeProbe::GetSystemInstance().Release(handle);
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
