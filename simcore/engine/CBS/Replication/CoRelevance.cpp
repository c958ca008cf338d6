#include "simcore/engine/CBS/Replication/CoRelevance.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRelevance, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Replication/CoRelevance", 1, rtti::gen::kMemComponents, true)

void CoRelevance::RegisterSTTI(CRTTI*) {}
