#include "simcore/engine/CBS/Replication/CoProxyRelevance.h"

QE_GEN_IMPLEMENT_COMPONENT(CoProxyRelevance, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Replication/CoProxyRelevance", 1, rtti::gen::kMemComponents,
                           true)

void CoProxyRelevance::RegisterSTTI(CRTTI*) {}
