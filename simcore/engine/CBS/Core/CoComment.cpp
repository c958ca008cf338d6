#include "simcore/engine/CBS/Core/CoComment.h"

#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoComment, cbs::CComponent::GetSTTI(), "engine_gen/generated/CoComment.gen", 1,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoComment::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, CRTTIFieldStringNative::Create(QE_GEN_MEMBER_OFFSET(CoComment, m_Comment)), "m_Comment",
                      "f:EDIT;", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
