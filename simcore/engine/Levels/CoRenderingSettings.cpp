#include "simcore/engine/Levels/CoRenderingSettings.h"

#include <algorithm>

#include "simcore/engine/CBS/Placer/CoLodByDistance.h"

QE_GEN_IMPLEMENT_COMPONENT(CoRenderingSettings, cbs::CComponent::GetSTTI(),
                           "engine/engine/Interfaces/CBS/Rendering/CoRenderingSettings", 1,
                           rtti::gen::kMemComponents, true)

void CoRenderingSettings::RegisterSTTI(CRTTI*) {}

void CoRenderingSettings::SetLodDistanceMultiplier(float x) {
  CoLodByDistance::s_LodDistancesMultiplier = std::max(x, 1.f);
  ApplySettings();
}
