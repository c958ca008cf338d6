#pragma once
// CoReplDebug: draws a replication spinner over its entity. Created in pool memory by its system
// CReplDebugSystem. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CReplDebugSystem;

class CoReplDebug : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoReplDebug, CReplDebugSystem)

 public:
  // The spinner frame drawn next, always 0 to 3.
  int GetSpinnerIndex() const { return m_SpinnerIndex; }

 private:
  int m_SpinnerIndex = 0;
};
