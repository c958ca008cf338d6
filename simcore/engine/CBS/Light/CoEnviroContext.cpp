#include "simcore/engine/CBS/Light/CoEnviroContext.h"

#include "simcore/engine/CBS/Light/CoEnviroContextSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoEnviroContext, cbs::CComponent::GetSTTI(), "engine/CBS/Light/CoEnviroContext", 1,
                           rtti::gen::kMemComponents, true)

void CoEnviroContext::RegisterSTTI(CRTTI*) {}
