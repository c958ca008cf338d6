#include "simcore/engine/Levels/CoRenderingSettings.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRenderingSettings, cbs::CComponent::GetSTTI(),
                           "engine/engine/Interfaces/CBS/Rendering/CoRenderingSettings", 1,
                           rtti::gen::kMemComponents, true)

void CoRenderingSettings::RegisterSTTI(CRTTI*) {}
