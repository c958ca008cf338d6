#include "simcore/engine/CBS/Placer/CoSimpleBundleLogicLocal.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleBundleLogicLocal, ICoSimpleBundleLogic::GetSTTI(),
                           "engine/CBS/Placer/CoSimpleBundleLogicLocal", 1,
                           rtti::gen::kMemComponents, true)

void CoSimpleBundleLogicLocal::RegisterSTTI(CRTTI*) {}
