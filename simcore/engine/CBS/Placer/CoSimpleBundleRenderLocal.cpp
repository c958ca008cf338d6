#include "simcore/engine/CBS/Placer/CoSimpleBundleRenderLocal.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleBundleRenderLocal, ICoSimpleBundleRender::GetSTTI(),
                           "engine/CBS/Placer/CoSimpleBundleRenderLocal", 1,
                           rtti::gen::kMemComponents, true)

void CoSimpleBundleRenderLocal::RegisterSTTI(CRTTI*) {}
