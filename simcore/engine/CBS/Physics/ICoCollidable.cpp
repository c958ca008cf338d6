#include "simcore/engine/CBS/Physics/ICoCollidable.h"

#include "simcore/engine/CBS/Physics/CCollidableSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoCollidable, ICoExtents::GetSTTI(),
                           "engine/CBS/Collidables/ICoCollidable", 1, rtti::gen::kMemComponents,
                           false)

void ICoCollidable::RegisterSTTI(CRTTI*) {}
