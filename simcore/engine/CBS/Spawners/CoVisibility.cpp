#include "simcore/engine/CBS/Spawners/CoVisibility.h"

#include "simcore/engine/CBS/Spawners/CVisibilityManager.h"

QE_GEN_IMPLEMENT_COMPONENT(CoVisibility, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Visibility/CoVisibility", 1,
                           rtti::gen::kMemComponents, true)

void CoVisibility::RegisterSTTI(CRTTI*) {}
