#pragma once
// cbs::msg::CoMessageComposer: base of the components that build a message from their
// properties and send it whenever anything arrives on their input pipe "m_PipeSignal".
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace cbs::msg {

class CoMessageComposer : public cbs::CComponentBase {
  // Abstract: its system creates nothing; the composers have their own.
  QE_GEN_DECLARE_COMPONENT(CoMessageComposer,
                           ::cbs::CAbstractSystem<CoMessageComposer, ::cbs::CSystemWorldData<CoMessageComposer>>)

 public:
  // Builds the composer's message from the current property values and sends it.
  virtual void ComposeAndSend() = 0;
};

}  // namespace cbs::msg
