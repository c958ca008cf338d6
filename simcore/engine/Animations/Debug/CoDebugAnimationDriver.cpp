#include "simcore/engine/Animations/Debug/CoDebugAnimationDriver.h"

#include "simcore/engine/Animations/Debug/CoDebugAnimationDriverSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(Anim::Debug::CoDebugAnimationDriver, cbs::CComponent::GetSTTI(),
                           "engine/Animations/Debug/CoDebugAnimationDriver", 1, rtti::gen::kMemComponents, true)

void Anim::Debug::CoDebugAnimationDriver::RegisterSTTI(CRTTI*) {}
