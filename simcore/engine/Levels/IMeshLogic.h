#pragma once
// cbs::IMeshLogic: the entity interface through which scripts reach an entity's logic collider
// (the mesh the game logic collides with). The entity owns it; it holds only the bound
// property. Least form: the registered interface and its property.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/Rtti/PrefabInterfaceProperty.h"

namespace cbs {

class CComponent;

class IMeshLogic : public EntityInterface {
  QE_RTTI_DECLARE_CLASS(cbs::IMeshLogic)

 public:
  IMeshLogic() = default;

  // Bound to the entity's "LogicCollider" property when the prefab declares the interface.
  pi::PropertyIn<CPointer<CComponent>> m_LogicCollider;
};

}  // namespace cbs
