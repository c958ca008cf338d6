#include "simcore/engine/Rtti/Generated/ICoEnvprobe.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoEnvprobe, cbs::CComponent::GetSTTI(), "engine/CBS/Light/ICoEnvprobe", 1,
                           rtti::gen::kMemComponents, false)

void ICoEnvprobe::RegisterSTTI(CRTTI*) {}
