#include "simcore/engine/CBS/WorldBuilding/CoVarlist.h"

#include "simcore/engine/CBS/WorldBuilding/CoVarlistSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoVarlist, cbs::CComponent::GetSTTI(),
                           "engine/CBS/WorldBuilding/CoVarlist", 1, rtti::gen::kMemComponents, true)

void CoVarlist::RegisterSTTI(CRTTI*) {}
