#include "simcore/engine/CBS/Placer/ICoSimpleBundleLogic.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoSimpleBundleLogic, ICoMeshLogic::GetSTTI(),
                           "engine/CBS/Placer/ICoSimpleBundleLogic", 1, rtti::gen::kMemComponents,
                           false)

void ICoSimpleBundleLogic::RegisterSTTI(CRTTI*) {}
