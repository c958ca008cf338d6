#include "simcore/engine/CBS/Placer/ICoSimpleBundleRender.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoSimpleBundleRender, ICoMeshRender::GetSTTI(),
                           "engine/CBS/Placer/ICoSimpleBundleRender", 1, rtti::gen::kMemComponents,
                           false)

void ICoSimpleBundleRender::RegisterSTTI(CRTTI*) {}
