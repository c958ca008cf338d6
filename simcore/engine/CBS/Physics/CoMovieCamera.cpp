#include "simcore/engine/CBS/Physics/CoMovieCamera.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMovieCamera, cbs::CComponent::GetSTTI(), "engine/CBS/Physics/CoMovie",
                           1, rtti::gen::kMemComponents, true)

void CoMovieCamera::RegisterSTTI(CRTTI*) {}
