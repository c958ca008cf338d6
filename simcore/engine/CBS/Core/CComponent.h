#pragma once
// cbs::CComponent: base of plain components (message composers derive from CComponentBase
// directly). Least form until the entity-component core is built.
#include "simcore/engine/CBS/Core/CComponentBase.h"

namespace cbs {

class CComponent : public CComponentBase {
  QE_RTTI_DECLARE_CLASS(cbs::CComponent)

 public:
  CComponent() = default;
  ~CComponent() override = default;
};

}  // namespace cbs
