// Registration of the component bases. Both are abstract: they have no default object, and
// their systems create nothing but dispatch call-table methods to every class below.
#include <cstddef>
#include <cstdint>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CBaseObject, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
namespace {

// A plain descriptor frees its fields and pipe dispatchers only while the engine runs; the
// component bases' fields and pipes own heap memory, so, like the generated descriptors,
// these free them after the engine stopped as well.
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

QE_RTTI_IMPLEMENT_CLASS_EX(CbsComponentDescriptor, cbs::CComponentBase, cbs::CBaseObject::GetSTTI(), CLASS_ID_AUTO,
                           false, true, false, EMem::MEM_CBS)

QE_RTTI_IMPLEMENT_CLASS_EX(CbsComponentDescriptor, cbs::CComponent, cbs::CComponentBase::GetSTTI(), CLASS_ID_AUTO, false,
                           true, false, EMem::MEM_CBS)

// Like CRTTIObject's: classes below may have default objects unless they say otherwise.
void cbs::CBaseObject::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT); }

namespace {

// The handle views have no member behind them: their setters refuse every write.
bool CbsRefuseText(CRTTIObject*, const kvl::string_base<char>&) { return false; }
bool CbsRefuseNumber(CRTTIObject*, const std::uint32_t&) { return false; }

void CbsAddHandleNumberView(CRTTI* rtti, const char* name, void (*getter)(const CRTTIObject*, std::uint32_t&)) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<std::uint32_t, CRTTIFieldTyped<std::uint32_t>>(0, getter, &CbsRefuseNumber),
                      name, "f:EXPOSE|DONT_SERIALIZE;e:EDIT|ADVANCED;", 0);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The prefab element is no reflected object, so "m_PrefabComponent" has no pointer field kind
// to be shown with; the owning entity and the handle views are.
void cbs::CComponentBase::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldRawPtrNative<CEntity>(CEntity::GetSTTI(),
                                                          static_cast<std::int32_t>(offsetof(CComponentBase, m_Entity))),
                      "m_Entity", "f:EXPOSE|DONT_SERIALIZE;e:EXPANDABLE|ADVANCED;c:Developer;l:Parent entity;",
                      rtti::gen::kInitPlain);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(0, &CComponentBase::GetHandle, &CbsRefuseText), "Handle",
                      "f:EXPOSE|DONT_SERIALIZE;e:EDIT|ADVANCED;", 0);
  CbsAddHandleNumberView(rtti, "World", &CComponentBase::GetWorld);
  CbsAddHandleNumberView(rtti, "System", &CComponentBase::GetSystem);
  CbsAddHandleNumberView(rtti, "Generation", &CComponentBase::GetGeneration);
  CbsAddHandleNumberView(rtti, "Address", &CComponentBase::GetAddress);
}
#pragma GCC diagnostic pop

namespace {

void CbsPipeActivate(CRTTIObject* receiver, const void*) { static_cast<cbs::CComponent*>(receiver)->MsgActivate(); }
void CbsPipeDeactivate(CRTTIObject* receiver, const void*) {
  static_cast<cbs::CComponent*>(receiver)->MsgDeactivate();
}

constexpr rtti::SPipeMessageHandler kCbsActivateHandlers[] = {{rtti::gen::kSignalMessageId, &CbsPipeActivate}};
constexpr rtti::SPipeMessageHandler kCbsDeactivateHandlers[] = {{rtti::gen::kSignalMessageId, &CbsPipeDeactivate}};

}  // namespace

// Any message on either pipe arrives as a signal: its content is not read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void cbs::CComponent::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipeActivate", 0, kCbsActivateHandlers, 1);
  rtti::gen::AddPipeIn(rtti, "m_PipeDeactivate", 1, kCbsDeactivateHandlers, 1);
  // An output property (flags byte 5): inputs connect to the property object itself.
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<CBaseObject>(
                          CBaseObject::GetSTTI(),
                          QE_GEN_PROPERTY_OFFSET(CComponent, m_This, CPointer<CBaseObject>)),
                      "this", "e:ADVANCED|OVERRIDE;c:COMPONENT;f:EXPOSE|DONT_SERIALIZE;", 5);
}
#pragma GCC diagnostic pop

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
