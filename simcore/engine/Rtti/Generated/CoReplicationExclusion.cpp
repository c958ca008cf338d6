#include "simcore/engine/Rtti/Generated/CoReplicationExclusion.h"

QE_GEN_IMPLEMENT_COMPONENT(CoReplicationExclusion, cbs::CComponent::GetSTTI(), "CoReplicationExclusion.gen", 4,
                           rtti::gen::kMemComponents, true)

void CoReplicationExclusion::RegisterSTTI(CRTTI*) {}
