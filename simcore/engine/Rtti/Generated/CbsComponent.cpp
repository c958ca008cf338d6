// Registration of the component bases. Both are abstract: they have no default object, and
// their systems create nothing but dispatch call-table methods to every class below.
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CBaseObject, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponentBase, cbs::CBaseObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
namespace {

// A plain descriptor frees its fields and pipe dispatchers only while the engine runs; the
// component's pipes own heap memory, so, like the generated descriptors, this one frees them
// after the engine stopped as well.
class CbsComponentDescriptor final : public CRTTI {
 public:
  using CRTTI::CRTTI;
  ~CbsComponentDescriptor() override {
    if (g_EngineRunning) return;
    ClearFieldsList();
    for (SPipeDispatcher& e : m_PipeDispatchers) {
      delete e.m_Dispatcher;
      e.m_Dispatcher = nullptr;
    }
  }
};

}  // namespace

QE_RTTI_IMPLEMENT_CLASS_EX(CbsComponentDescriptor, cbs::CComponent, cbs::CComponentBase::GetSTTI(), CLASS_ID_AUTO, false,
                           true, false, EMem::MEM_CBS)

// Like CRTTIObject's: classes below may have default objects unless they say otherwise.
void cbs::CBaseObject::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT); }
void cbs::CComponentBase::RegisterSTTI(CRTTI*) {}

namespace {

void CbsPipeActivate(CRTTIObject* receiver, const void*) { static_cast<cbs::CComponent*>(receiver)->MsgActivate(); }
void CbsPipeDeactivate(CRTTIObject* receiver, const void*) {
  static_cast<cbs::CComponent*>(receiver)->MsgDeactivate();
}

constexpr rtti::SPipeMessageHandler kCbsActivateHandlers[] = {{rtti::gen::kSignalMessageId, &CbsPipeActivate}};
constexpr rtti::SPipeMessageHandler kCbsDeactivateHandlers[] = {{rtti::gen::kSignalMessageId, &CbsPipeDeactivate}};

}  // namespace

// Any message on either pipe arrives as a signal: its content is not read.
void cbs::CComponent::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipeActivate", 0, kCbsActivateHandlers, 1);
  rtti::gen::AddPipeIn(rtti, "m_PipeDeactivate", 1, kCbsDeactivateHandlers, 1);
}

namespace {

cbs::CallMethod g_CbsComponentBaseMethods[cbs::Call::kCount] = {};
cbs::CallMethod g_CbsComponentMethods[cbs::Call::kCount] = {};

cbs::CSystemBase* CbsComponentBaseSystemCreator() {
  return rtti::gen::CreateSystem<cbs::CComponentBase::ThisSystem>();
}
cbs::CSystemBase* CbsComponentSystemCreator() { return rtti::gen::CreateSystem<cbs::CComponent::ThisSystem>(); }

}  // namespace

cbs::CComponentBase::ThisSystem& cbs::CComponentBase::GetSystemInstance() {
  static const rtti::gen::SystemBinding<ThisSystem> s_Binding(&CbsComponentBaseSystemCreator, "cbs::CComponentBase");
  return s_Binding.Get();
}
cbs::CComponentBase::ThisSystem& cbs::CComponentBase::s_System = cbs::CComponentBase::GetSystemInstance();
cbs::CallMethod& cbs::CComponentBase::GetMethodToCallImpl(Call::TYPE type) {
  SC_ASSERT(type >= 0 && type < Call::kCount);
  return g_CbsComponentBaseMethods[type];
}

cbs::CComponent::ThisSystem& cbs::CComponent::GetSystemInstance() {
  static const rtti::gen::SystemBinding<ThisSystem> s_Binding(&CbsComponentSystemCreator, "cbs::CComponent");
  return s_Binding.Get();
}
cbs::CComponent::ThisSystem& cbs::CComponent::s_System = cbs::CComponent::GetSystemInstance();
cbs::CallMethod& cbs::CComponent::GetMethodToCallImpl(Call::TYPE type) {
  SC_ASSERT(type >= 0 && type < Call::kCount);
  return g_CbsComponentMethods[type];
}
