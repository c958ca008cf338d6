#pragma once
// CoWindZone: a wind zone bounded by a marker outline; the wind code reads its halo and
// height rule. Its fields are added by hand in RegisterRTTIInternal.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoWindZoneSystem;

class CoWindZone : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoWindZone, CoWindZoneSystem)

 public:
  cbs::CPointer<ICoMarker> m_WindZoneOutline;
  bool m_InfiniteHeight = false;
  float m_Halo = 0.0f;

 protected:
  // The outline, height rule and halo fields.
  static void RegisterRTTIInternal(CRTTI* rtti);
};
