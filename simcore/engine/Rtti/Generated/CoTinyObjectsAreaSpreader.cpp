#include "simcore/engine/Rtti/Generated/CoTinyObjectsAreaSpreader.h"

#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTinyObjectsAreaSpreader, CoTinyObjectsSpreaderBase::GetSTTI(),
                           "CoTinyObjectsAreaSpreader.gen", 4, rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoTinyObjectsAreaSpreader::RegisterSTTI(CRTTI* rtti) {
  using X = CoTinyObjectsAreaSpreader;
  rtti::RegisterField(rtti,
                      new CRTTIFieldObjPtrNative<ICoMarker>(
                          ICoMarker::GetSTTI(), QE_GEN_PROPERTY_OFFSET(X, m_CastingArea, cbs::CPointer<ICoMarker>)),
                      "m_CastingArea", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DebugDrawOrientationArrow, bool)),
                      "m_DebugDrawOrientationArrow", "e:EDIT;f:EDIT;c:DEBUG;l:Draw spreading direction;",
                      rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
