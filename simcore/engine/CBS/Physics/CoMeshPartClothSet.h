#pragma once
// CoMeshPartClothSet: simulates cloth parts of a mesh. Created in pool memory by its system
// CCoMeshPartClothSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Physics/ICoMeshPartClothSet.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoMeshPartClothSystem;

class CoMeshPartClothSet : public ICoMeshPartClothSet {
  QE_GEN_DECLARE_COMPONENT(CoMeshPartClothSet, CCoMeshPartClothSystem)

 public:
  // --- What the model object showing the cloth uses around mesh and skin changes. Least
  // form: the cloth runtime is not there, so the operations keep only their bookkeeping.
  // The component the cloth follows; a null handle when none (or when it is gone).
  cbs::CPointer<cbs::CComponent> GetTargetComponent() const { return m_Target; }
  void SetTargetComponent(cbs::CPointer<cbs::CComponent> target) { m_Target = target; }
  // The set's yes/no question to its target (whether the target lets the set rebuild or
  // re-dress); false without a live target.
  bool QueryTarget() const { return m_Target.Get() != nullptr && m_TargetAnswer; }
  void SetTargetAnswer(bool answer) { m_TargetAnswer = answer; }
  // Lets the active cloth parts go; answers whether any were active.
  bool ReleaseActiveClothParts() {
    const bool had = m_PartsActive;
    m_PartsActive = false;
    return had;
  }
  // Puts the cloth parts on again (after a skin change).
  void ApplyClothParts() {
    m_PartsActive = true;
    ++m_Applications;
  }
  // Marks the set for a full rebuild on its system's next call.
  void RequestFullRebuild() { m_FullRebuildRequested = true; }
  bool IsFullRebuildRequested() const { return m_FullRebuildRequested; }
  bool AreClothPartsActive() const { return m_PartsActive; }
  unsigned GetApplicationCount() const { return m_Applications; }

 private:
  cbs::CPointer<cbs::CComponent> m_Target;
  bool m_TargetAnswer = false;
  bool m_PartsActive = false;
  bool m_FullRebuildRequested = false;
  unsigned m_Applications = 0;
};
