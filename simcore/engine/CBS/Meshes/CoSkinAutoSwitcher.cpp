#include "simcore/engine/CBS/Meshes/CoSkinAutoSwitcher.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSkinAutoSwitcher, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Meshes/CoSkinAutoSwitcher", 1, rtti::gen::kMemComponents,
                           true)

void CoSkinAutoSwitcher::RegisterSTTI(CRTTI*) {}
