#pragma once
// ICoMarker: the interface of marker components (areas, boxes, points, splines ...) that
// other components point at to name a region. Least form: the registered interface class;
// its area-query pipes belong to the marker subsystem.
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

class ICoMarker : public ICoExtents {
  QE_RTTI_DECLARE_CLASS(ICoMarker)

 public:
  // Abstract: creates nothing; a method in the call table reaches every marker class below.
  using ThisSystem = cbs::CAbstractSystem<ICoMarker, cbs::CSystemWorldData<ICoMarker>>;
  static ThisSystem& s_System;
  // Registered as "ICoMarker" on the first call; a failed creation is fatal.
  static ThisSystem& GetSystemInstance();
  // The call-table slot of a call kind; null until something installs a method.
  static cbs::CallMethod& GetMethodToCallImpl(cbs::Call::TYPE type);
  // The marker system, for markers whose class has no system of its own.
  cbs::CSystemBase& GetSystem() const override;
};
