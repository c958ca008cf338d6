#include "simcore/engine/Rtti/Generated/CoMessageComposer.h"

#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

QE_GEN_IMPLEMENT_COMPONENT(cbs::msg::CoMessageComposer, cbs::CComponentBase::GetSTTI(), "CoMessageComposer.cpp", __LINE__,
                           rtti::gen::kMemComponentBases, false)

namespace {

// Every message on the pipe reaches the signal handler unless it has one of its own: each
// triggers one composition.
void CmcCompose(CRTTIObject* receiver, const void*) { static_cast<cbs::msg::CoMessageComposer*>(receiver)->ComposeAndSend(); }

constexpr rtti::SPipeMessageHandler kCmcHandlers[] = {{rtti::gen::kSignalMessageId, &CmcCompose}};

}  // namespace

void cbs::msg::CoMessageComposer::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipeSignal", 0, kCmcHandlers, 1);
  rtti->SetClassFlags(0x40);
}
