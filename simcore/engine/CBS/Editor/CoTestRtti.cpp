#include "simcore/engine/CBS/Editor/CoTestRtti.h"

QE_GEN_IMPLEMENT_COMPONENT(CoTestRtti, cbs::CComponent::GetSTTI(), "engine/CBS/Editor/CoTestRtti",
                           1, rtti::gen::kMemComponents, true)

void CoTestRtti::RegisterSTTI(CRTTI*) {}
