#pragma once
// CoWorldXformRepl: the replicated transform; same data as CoWorldXform.
#include "simcore/engine/CBS/Core/CoWorldXform.h"

class CoWorldXformRepl : public CoWorldXform {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoWorldXformRepl)

 public:
  CoWorldXformRepl() = default;
  ~CoWorldXformRepl() override = default;

  // A replicated transform moves: its entity is no longer static.
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override;
};
