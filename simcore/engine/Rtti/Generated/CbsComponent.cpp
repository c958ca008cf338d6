// Registration of the component bases. Both are abstract: they have no default object, and
// their systems create nothing but dispatch call-table methods to every class below.
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CBaseObject, CRTTIObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponentBase, cbs::CBaseObject::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, cbs::CComponent, cbs::CComponentBase::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           EMem::MEM_CBS)

// Like CRTTIObject's: classes below may have default objects unless they say otherwise.
void cbs::CBaseObject::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT); }
void cbs::CComponentBase::RegisterSTTI(CRTTI*) {}
void cbs::CComponent::RegisterSTTI(CRTTI*) {}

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
