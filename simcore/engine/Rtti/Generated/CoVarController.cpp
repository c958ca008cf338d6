#include "simcore/engine/Rtti/Generated/CoVarController.h"

#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoVarController, cbs::CComponent::GetSTTI(), "CoVarController.gen", 4,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoVarController::RegisterSTTI(CRTTI* rtti) {
  // Applying a value needs the tools facade's level variables; the handlers are bound when
  // that exists.
  rtti::gen::AddPipeIn(rtti, "m_PipeOnEnable", 0, nullptr, 0);
  rtti::gen::AddPipeIn(rtti, "m_PipeOnDisable", 1, nullptr, 0);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(CoVarController, m_VarName, kvl::string_base<char>)), "m_VarName",
                      "e:EDIT;f:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(CoVarController, m_ValueDisabled, float)),
                      "m_ValueDisabled", "e:EDIT;f:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(CoVarController, m_ValueEnabled, float)),
                      "m_ValueEnabled", "e:EDIT;f:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
