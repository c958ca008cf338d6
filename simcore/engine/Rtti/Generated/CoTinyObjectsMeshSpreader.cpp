#include "simcore/engine/Rtti/Generated/CoTinyObjectsMeshSpreader.h"

#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTinyObjectsMeshSpreader, CoTinyObjectsSpreaderBase::GetSTTI(),
                           "CoTinyObjectsMeshSpreader.gen", 4, rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoTinyObjectsMeshSpreader::RegisterSTTI(CRTTI* rtti) {
  using X = CoTinyObjectsMeshSpreader;
  rtti::RegisterField(rtti,
                      new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(X, m_SpreadMeshName, kvl::string_base<char>)),
                      "m_SpreadMeshName", "f:EDIT;e:EDIT|BROWSE_FILE|ADVANCED;l:Spread Mesh Name;a:.msh;c:Spreading;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DebugPreviewRaycastDirection, bool)),
                      "m_DebugPreviewRaycastDirection", "e:EDIT;f:EDIT;c:DEBUG;l:Preview raycast direction;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DebugPreviewRaycastDirectionResolution, int)),
                      "m_DebugPreviewRaycastDirectionResolution",
                      "e:EDIT;f:EDIT;c:DEBUG;l:Preview direction resolution;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(X, m_DebugPreviewExtents, bool)),
                      "m_DebugPreviewExtents", "e:EDIT;f:EDIT;c:DEBUG;l:Preview extents;", rtti::gen::kInitEdited);
  RegisterRTTIInternal(rtti);
}
#pragma GCC diagnostic pop

void CoTinyObjectsMeshSpreader::RegisterRTTIInternal(CRTTI* rtti) {
  rtti::RegisterField(rtti, new CRTTIFieldTriggerNative(), "Save UV map as PNG", "e:EDIT;f:EDIT;c:DEBUG;",
                      rtti::gen::kInitPlain);
}
