#include "simcore/engine/CBS/Placer/CoSimpleBundleRenderGridCell.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleBundleRenderGridCell, ICoSimpleBundleRender::GetSTTI(),
                           "engine/CBS/Placer/CoSimpleBundleRenderGridCell", 1,
                           rtti::gen::kMemComponents, true)

void CoSimpleBundleRenderGridCell::RegisterSTTI(CRTTI*) {}
