#include "simcore/engine/Animations/CoAnimation.h"

#include "simcore/engine/Animations/CCoAnimationMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoAnimation, cbs::CComponent::GetSTTI(), "engine/CBS/Animation/CoAnimation", 1,
                           rtti::gen::kMemComponents, true)

void CoAnimation::RegisterSTTI(CRTTI*) {}
