#pragma once
// cbs::CoBlendByDistance: tracks, through four signal pipes, whether the player is outside
// the activation area (0), blending towards the full-effect area (1) or inside it (2). The
// blending that reads the state belongs to the environment code.
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

namespace cbs {

class CoBlendByDistance : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoBlendByDistance)

 public:
  enum EState : std::int32_t { kOutside = 0, kBlending = 1, kFullEffect = 2 };

  EState GetState() const { return m_State; }
  // The signal handlers: entering the activation area also drops area pointers that no
  // longer name a live component.
  void OnEnterActivationArea();
  void OnExitActivationArea() { m_State = kOutside; }
  void OnEnterFullEffectArea() { m_State = kFullEffect; }
  void OnExitFullEffectArea() { m_State = kBlending; }

  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_ActivationArea;
  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_FullEffectArea;

 private:
  EState m_State = kOutside;
};

}  // namespace cbs
