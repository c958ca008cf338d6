#pragma once
// cbs::msg::CoMessageDecomposer: base of the components that copy a received message into their
// outputs and then signal on m_PipeSignal. Abstract: its system creates nothing and reaches the
// decomposers of every class below; the decomposers come with their message types.
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace cbs::msg {

class CoMessageDecomposer : public cbs::CComponentBase {
  QE_GEN_DECLARE_COMPONENT(
      CoMessageDecomposer,
      ::cbs::CAbstractSystem<CoMessageDecomposer, ::cbs::CSystemWorldData<CoMessageDecomposer>>)

 public:
  // Passes signals only.
  SignalPipeOut m_PipeSignal;

 protected:
  // One signal through m_PipeSignal, after a derived decomposer copied a received message.
  void SendSignalOnReceive() { m_PipeSignal.Send(); }
};

}  // namespace cbs::msg
