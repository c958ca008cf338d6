#pragma once
// CoHierarchySync: a hierarchy that attaches itself to a target hierarchy named by an input
// property and mirrors the target's world transform through a pair of transform pipes, so
// that two hierarchies (typically in different prefabs) keep the same world transform.
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/HierarchySynchronizer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

class CoHierarchySync : public CoHierarchy {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoHierarchySync)

 public:
  CoHierarchySync() = default;
  ~CoHierarchySync() override = default;

  // Only with a connected target that resolves: mirrors it and attaches below it (keeping
  // the local matrix). An unconnected target is ignored even if it holds a value.
  void OnCreate(cbs::contracts::ApiComponentOnCreate = {}) override;
  // Sends the mirrored hierarchy's world matrix (this component's own until a target is set).
  void OnWorldXformChanged() override;
  // Handler of m_PipeXformChanged: applies the matrix to the mirrored hierarchy.
  void MsgXformChanged(const MessageDataXform& message);

  HierarchySynchronizer& GetSynchronizer() { return m_Synchronizer; }

  cbs::prop::PropertyIn<cbs::CPointer<CoHierarchy>> m_TargetHierarchy;
  cbs::msg::SingleMessagePipeOut<MessageDataXform> m_PipeOnXformChanged;
  // Only its position names the incoming pipe; the pipe object belongs to the field.
  struct SPipeMarker {} m_PipeXformChanged;

 private:
  // Mirrors this component until a target is set; its handle exists only after construction.
  void MirrorSelfUntilTargeted();

  HierarchySynchronizer m_Synchronizer{cbs::CPointer<CoHierarchy>(), m_PipeOnXformChanged};
};
