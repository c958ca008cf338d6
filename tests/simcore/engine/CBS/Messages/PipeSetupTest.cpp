// Wiring a new object's incoming pipes to its class chain's handler tables.
#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace pst {

// A base with one incoming pipe under key 0, and a class below it whose own, unrelated pipe
// also has key 0 (keys are numbered per class).
class Base : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(pst::Base)
 public:
  static inline int s_BaseCalls = 0;
  static inline int s_DerivedCalls = 0;
};

class Derived : public Base {
  QE_GEN_DECLARE_GENERIC_COMPONENT(pst::Derived)
};

}  // namespace pst

QE_GEN_IMPLEMENT_COMPONENT(pst::Base, cbs::CComponent::GetSTTI(), "PstBase.gen", 1, rtti::gen::kMemComponents, false)
QE_GEN_IMPLEMENT_COMPONENT(pst::Derived, pst::Base::GetSTTI(), "PstDerived.gen", 1, rtti::gen::kMemComponents, false)

namespace {

void PstBaseHandler(CRTTIObject*, const void*) { ++pst::Base::s_BaseCalls; }
void PstDerivedHandler(CRTTIObject*, const void*) { ++pst::Base::s_DerivedCalls; }

constexpr rtti::SPipeMessageHandler kPstBaseHandlers[] = {{rtti::gen::kSignalMessageId, &PstBaseHandler}};
constexpr rtti::SPipeMessageHandler kPstDerivedHandlers[] = {{rtti::gen::kSignalMessageId, &PstDerivedHandler}};

}  // namespace

void pst::Base::RegisterSTTI(CRTTI* rtti) { rtti::gen::AddPipeIn(rtti, "m_PipeBase", 0, kPstBaseHandlers, 1); }
void pst::Derived::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipeDerived", 0, kPstDerivedHandlers, 1);
}

namespace {

using PstPipeIn = cbs::msg::impl::MessagePipeIn;

constexpr cbs::WorldIndex kPstWorld = 11;

PstPipeIn* PstPipe(const CRTTI* cls, const char* name) {
  const CRTTIFieldMessagePipe* field = cls->FindPipe(kvl::pstring(name));
  return field != nullptr ? dynamic_cast<PstPipeIn*>(field->GetPipe(static_cast<CRTTIObject*>(nullptr))) : nullptr;
}

class PipeSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    pst::Base::s_BaseCalls = pst::Base::s_DerivedCalls = 0;
    m_BasePipe = PstPipe(pst::Derived::GetSTTI(), "m_PipeBase");
    m_DerivedPipe = PstPipe(pst::Derived::GetSTTI(), "m_PipeDerived");
    m_ActivatePipe = PstPipe(pst::Derived::GetSTTI(), "m_PipeActivate");
    ASSERT_TRUE(m_BasePipe && m_DerivedPipe && m_ActivatePipe);
  }
  void TearDown() override {
    // Leave the shared pipes wired as registration left them.
    m_BasePipe->Setup(pst::Base::GetSTTI()->FindMessageDispatcherForPipe(0));
    m_DerivedPipe->Setup(pst::Derived::GetSTTI()->FindMessageDispatcherForPipe(0));
    m_ActivatePipe->Setup(cbs::CComponent::GetSTTI()->FindMessageDispatcherForPipe(0));
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  static void Signal(PstPipeIn& pipe, CRTTIObject* receiver) {
    const cbs::msg::MessageDataSignal signal;
    pipe.OnReceive(receiver, cbs::msg::Message(cbs::msg::MessageHeader(nullptr), &signal));
  }

  PstPipeIn* m_BasePipe = nullptr;
  PstPipeIn* m_DerivedPipe = nullptr;
  PstPipeIn* m_ActivatePipe = nullptr;
};

TEST_F(PipeSetup, EveryPipeOfTheChainGetsItsTable) {
  for (PstPipeIn* pipe : {m_BasePipe, m_DerivedPipe, m_ActivatePipe}) pipe->Setup(nullptr);
  pst::Derived* object = pst::Derived::Create(kPstWorld);
  ASSERT_NE(object, nullptr);
  pst::Derived::GetSTTI()->GetMessagePipeSet().SetupMessagePipeSetUser(object);
  EXPECT_EQ(m_DerivedPipe->GetDispatcher(), pst::Derived::GetSTTI()->FindMessageDispatcherForPipe(0));
  Signal(*m_DerivedPipe, object);
  EXPECT_EQ(pst::Base::s_DerivedCalls, 1);
  pst::Derived::GetSystemInstance().Release(object->GetHandle());
}

// The base's pipe is one object for every class below it: handing it the derived class's
// key-0 table would send base objects' signals to an unrelated handler.
TEST_F(PipeSetup, ASharedBasePipeKeepsItsDeclaringClassTable) {
  m_BasePipe->Setup(nullptr);
  m_ActivatePipe->Setup(nullptr);
  pst::Derived* derived = pst::Derived::Create(kPstWorld);
  pst::Base* base = pst::Base::Create(kPstWorld);
  ASSERT_TRUE(derived && base);
  pst::Derived::GetSTTI()->GetMessagePipeSet().SetupMessagePipeSetUser(derived);
  EXPECT_EQ(m_BasePipe->GetDispatcher(), pst::Base::GetSTTI()->FindMessageDispatcherForPipe(0));
  EXPECT_EQ(m_ActivatePipe->GetDispatcher(), cbs::CComponent::GetSTTI()->FindMessageDispatcherForPipe(0));
  Signal(*m_BasePipe, base);
  EXPECT_EQ(pst::Base::s_BaseCalls, 1);
  EXPECT_EQ(pst::Base::s_DerivedCalls, 0);
  // The component's own activation pipe still activates.
  base->Deactivate();
  ASSERT_FALSE(base->GetSelfActive());
  Signal(*m_ActivatePipe, base);
  EXPECT_TRUE(base->GetSelfActive());
  pst::Derived::GetSystemInstance().Release(derived->GetHandle());
  pst::Base::GetSystemInstance().Release(base->GetHandle());
}

TEST_F(PipeSetup, NullObjectOrUnboundSetWiresNothing) {
  m_DerivedPipe->Setup(nullptr);
  pst::Derived::GetSTTI()->GetMessagePipeSet().SetupMessagePipeSetUser(nullptr);
  EXPECT_EQ(m_DerivedPipe->GetDispatcher(), nullptr);
  pst::Derived* object = pst::Derived::Create(kPstWorld);
  ASSERT_NE(object, nullptr);
  const cbs::msg::StaticMessagePipeSet unbound;
  unbound.SetupMessagePipeSetUser(object);
  EXPECT_EQ(m_DerivedPipe->GetDispatcher(), nullptr);
  pst::Derived::GetSystemInstance().Release(object->GetHandle());
}

}  // namespace
