#include "simcore/engine/CBS/Physics/CoMovie.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMovie, cbs::CComponent::GetSTTI(), "engine/CBS/Physics/CoMovie", 1,
                           rtti::gen::kMemComponents, true)

void CoMovie::RegisterSTTI(CRTTI*) {}
