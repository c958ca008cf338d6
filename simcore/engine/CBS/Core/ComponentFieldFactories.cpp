#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"

#include <new>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace cbs {

CRTTIField* CreateSignalPipeOutField(int offset) {
  return new CRTTIFieldMessagePipeOutNative<msg::SignalPipeOut>(offset);
}

CRTTIField* AddMtx34VectorField(CRTTI* cls, const char* name, const char* metadata, int offset, Mtx34VectorGetter getter,
                                Mtx34VectorSetter setter) {
  using Field = CRTTIFieldVectorTypedNative<rtti::VectorFieldValue<mtx34>, CRTTIFieldVectorTyped<mtx34>>;
  auto* field = new Field(offset, getter, setter);
  return ::rtti::RegisterField(cls, field, name, metadata, 1) ? field : nullptr;
}

CRTTIFieldObjPtrNative<CEntity>* CreateEntityPointerField(std::int32_t offset) {
  return new (std::nothrow) CRTTIFieldObjPtrNative<CEntity>(CEntity::GetSTTI(), offset);
}

CRTTIFieldObjPtrNative<CoHierarchy>* CreateHierarchyPointerField(std::int32_t offset) {
  return new (std::nothrow) CRTTIFieldObjPtrNative<CoHierarchy>(CoHierarchy::GetSTTI(), offset);
}

}  // namespace cbs
