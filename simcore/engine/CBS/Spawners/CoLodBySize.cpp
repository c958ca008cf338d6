#include "simcore/engine/CBS/Spawners/CoLodBySize.h"

QE_GEN_IMPLEMENT_COMPONENT(CoLodBySize, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoLodBySize", 1, rtti::gen::kMemComponents,
                           true)

void CoLodBySize::RegisterSTTI(CRTTI*) {}
