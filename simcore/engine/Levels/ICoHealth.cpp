#include "simcore/engine/Levels/ICoHealth.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoHealth, cbs::CComponent::GetSTTI(),
                           "engine/engine/Interfaces/CBS/Damage/ICoHealth", 1,
                           rtti::gen::kMemComponents, true)

void ICoHealth::RegisterSTTI(CRTTI*) {}
