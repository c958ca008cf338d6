#include "simcore/engine/CBS/Light/ICoLight.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoLight, ICoExtents::GetSTTI(), "engine/CBS/Light/ICoLight", 1,
                           rtti::gen::kMemComponents, false)

void ICoLight::RegisterSTTI(CRTTI*) {}
