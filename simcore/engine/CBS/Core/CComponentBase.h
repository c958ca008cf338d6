#pragma once
// cbs::CComponentBase: base of every component (and of message composers). Least form until
// the entity-component core is built: the world a component lives in and its system slot.
#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

namespace cbs {

class CSystemBase;

class CComponentBase : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(cbs::CComponentBase)

 public:
  CComponentBase() = default;
  ~CComponentBase() override = default;

  // The system of the component's class.
  virtual CSystemBase& GetSystem() const = 0;
  virtual bool IsEntity() const { return false; }

  // The world the component was created in; -1 before its system places it.
  WorldIndex GetWorld() const { return m_World; }
  void SetWorld(WorldIndex world) { m_World = world; }

 private:
  WorldIndex m_World = -1;
};

// The static per-frame method that a class's call table holds for one call kind.
using CallMethod = void (*)(CComponentBase* component);

}  // namespace cbs
