#pragma once
// CoHierarchySyncRepl: the replicated synchronised hierarchy.
#include "simcore/engine/CBS/Core/CoHierarchySync.h"

class CoHierarchySyncRepl : public CoHierarchySync {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoHierarchySyncRepl)

 public:
  CoHierarchySyncRepl() = default;
  ~CoHierarchySyncRepl() override = default;

  // A replicated hierarchy moves: its entity is no longer static.
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override;
};
