#pragma once
// CoHierarchyRepl: the replicated hierarchy; same data and tree behaviour as CoHierarchy.
#include "simcore/engine/CBS/Core/CoHierarchy.h"

class CoHierarchyRepl : public CoHierarchy {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoHierarchyRepl)

 public:
  CoHierarchyRepl() = default;
  ~CoHierarchyRepl() override = default;

  // A replicated hierarchy moves: its entity is no longer static.
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override;

 protected:
  // Tells the entity's replicator (when it has a live one) that replicated state changed.
  void OnWorldXformChanged() override;
};
