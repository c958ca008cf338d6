#include "simcore/engine/CBS/Messages/CoMessageDecomposer.h"

#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"

QE_GEN_IMPLEMENT_COMPONENT(cbs::msg::CoMessageDecomposer, cbs::CComponentBase::GetSTTI(),
                           "engine/engine/CBS/MessageConverters/CoMessageDecomposer", 1,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void cbs::msg::CoMessageDecomposer::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      cbs::CreateSignalPipeOutField(
                          QE_GEN_MEMBER_OFFSET(cbs::msg::CoMessageDecomposer, m_PipeSignal)),
                      "m_PipeSignal", "", rtti::gen::kInitPlain);
}
#pragma GCC diagnostic pop
