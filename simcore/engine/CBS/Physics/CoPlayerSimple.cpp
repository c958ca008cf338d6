#include "simcore/engine/CBS/Physics/CoPlayerSimple.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPlayerSimple, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Physics/CoPlayerSimple", 1, rtti::gen::kMemComponents, true)

void CoPlayerSimple::RegisterSTTI(CRTTI*) {}
