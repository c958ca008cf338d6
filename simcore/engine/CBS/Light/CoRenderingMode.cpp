#include "simcore/engine/CBS/Light/CoRenderingMode.h"

#include "simcore/engine/CBS/Light/CoRenderingModeSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRenderingMode, cbs::CComponent::GetSTTI(),
                           "engine_gen/generated/CoRenderingMode", 1, rtti::gen::kMemComponents,
                           true)

void CoRenderingMode::RegisterSTTI(CRTTI*) {}
