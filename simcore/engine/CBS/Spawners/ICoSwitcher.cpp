#include "simcore/engine/CBS/Spawners/ICoSwitcher.h"

#include "simcore/engine/CBS/Spawners/CSwitcherSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoSwitcher, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/ICoSwitcher", 1, rtti::gen::kMemComponents,
                           false)

void ICoSwitcher::RegisterSTTI(CRTTI*) {}
