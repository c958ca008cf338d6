#pragma once
// CoPhysicsEventTranslator: turns the physics messages an entity receives (collisions, wake,
// sleep) into plain signals on its output pipes, for prefab wiring.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoPhysicsEventTranslator : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoPhysicsEventTranslator)

 public:
  cbs::msg::SignalPipeOut m_PipeCollisionOut;
  cbs::msg::SignalPipeOut m_PipeOnPhysicsWakeOut;
  cbs::msg::SignalPipeOut m_PipeOnPhysicsSleepOut;

 protected:
  // Adds the physics-event input pipe after the generated fields.
  static void RegisterRTTIInternal(CRTTI* rtti);
};
