#pragma once
// cbs::PrefabXformComponent: the prefab description of a component that has a place of its
// own (transforms, hierarchies, placed entities): the local matrix the prefab stores for it.
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"

namespace cbs {

class PrefabXformComponent : public PrefabElement {
 public:
  // The local matrix of the description, as the component starts with it; never fails.
  virtual mtx34 CreateXform() const { return m_LocalXform; }

  mtx34 m_LocalXform = mtx34::IDENTITY;
};

}  // namespace cbs
