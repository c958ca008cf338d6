#pragma once
// CoAnimation: plays animations on its entity's skeleton. Created in pool memory by its system
// CCoAnimationMgr. Least form: the registered class; the animator, bindings and skeleton
// listening come with the animation runtime.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoAnimationMgr;

class CoAnimation : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoAnimation, CCoAnimationMgr)
};
