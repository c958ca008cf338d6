#include "simcore/engine/CBS/Spawners/CoSwitcher.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSwitcher, ICoSwitcher::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoSwitcher", 1, rtti::gen::kMemComponents,
                           true)

void CoSwitcher::RegisterSTTI(CRTTI*) {}
