#include "simcore/engine/CBS/Light/CoLight.h"

#include "simcore/engine/CBS/Light/CoLightSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoLight, ICoLight::GetSTTI(), "engine/CBS/Light/CoLight", 1,
                           rtti::gen::kMemComponents, true)

void CoLight::RegisterSTTI(CRTTI*) {}
