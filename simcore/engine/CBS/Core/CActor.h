#pragma once
// cbs::CActor: the entity class of actors. Only game classes derived from it are made (its
// destructor is pure); it behaves as an entity. Its system is abstract (creates nothing) and
// is registered as "CActor".
#include "simcore/engine/CBS/Core/CEntity.h"

namespace cbs {

class CActor : public CEntity {
  QE_GEN_DECLARE_COMPONENT(cbs::CActor, ::cbs::CAbstractSystem<cbs::CActor, ::cbs::CSystemWorldData<cbs::CActor>>)

 public:
  ~CActor() override = 0;

  // The entity's phase, then the prefab is told that one of its actors was created /
  // is being destroyed.
  void OnPostCreate(contracts::ApiComponentOnPostCreate = {}) override;
  void OnDestroy(contracts::ApiComponentOnDestroy = {}) override;
};

inline CActor::~CActor() = default;

}  // namespace cbs
