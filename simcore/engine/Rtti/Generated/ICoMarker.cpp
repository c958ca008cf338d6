#include "simcore/engine/Rtti/Generated/ICoMarker.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTI, ICoMarker, ICoExtents::GetSTTI(), CLASS_ID_AUTO, false, true, false,
                           rtti::gen::kMemComponents)

void ICoMarker::RegisterSTTI(CRTTI*) {}

namespace {

cbs::CallMethod g_ICoMarkerMethods[cbs::Call::kCount] = {};

cbs::CSystemBase* ICoMarkerSystemCreator() { return rtti::gen::CreateSystem<ICoMarker::ThisSystem>(); }

}  // namespace

ICoMarker::ThisSystem& ICoMarker::GetSystemInstance() {
  static const rtti::gen::SystemBinding<ThisSystem> s_Binding(&ICoMarkerSystemCreator, "ICoMarker");
  return s_Binding.Get();
}
ICoMarker::ThisSystem& ICoMarker::s_System = ICoMarker::GetSystemInstance();
cbs::CallMethod& ICoMarker::GetMethodToCallImpl(cbs::Call::TYPE type) {
  SC_ASSERT(type >= 0 && type < cbs::Call::kCount);
  return g_ICoMarkerMethods[type];
}
cbs::CSystemBase& ICoMarker::GetSystem() const { return ICoMarker::s_System; }
