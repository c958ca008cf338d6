#pragma once
// cbs::CActor: the entity class of actors. Only game classes derived from it are made (its
// destructor is pure); it behaves as an entity.
#include "simcore/engine/CBS/Core/CEntity.h"

namespace cbs {

class CActor : public CEntity {
 public:
  ~CActor() override = 0;
};

inline CActor::~CActor() = default;

}  // namespace cbs
