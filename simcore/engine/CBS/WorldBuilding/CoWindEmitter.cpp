#include "simcore/engine/CBS/WorldBuilding/CoWindEmitter.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWindEmitter, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/CoWindEmitter", 1, rtti::gen::kMemComponents,
                           true)

void CoWindEmitter::RegisterSTTI(CRTTI*) {}
