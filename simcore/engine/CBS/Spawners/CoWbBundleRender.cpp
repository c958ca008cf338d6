#include "simcore/engine/CBS/Spawners/CoWbBundleRender.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWbBundleRender, ICoMeshRender::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoWbBundleRender", 1,
                           rtti::gen::kMemComponents, true)

void CoWbBundleRender::RegisterSTTI(CRTTI*) {}
