#include "simcore/engine/CBS/Placer/CoSimpleBundleLogicGridCell.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSimpleBundleLogicGridCell, ICoSimpleBundleLogic::GetSTTI(),
                           "engine/CBS/Placer/CoSimpleBundleLogicGridCell", 1,
                           rtti::gen::kMemComponents, true)

void CoSimpleBundleLogicGridCell::RegisterSTTI(CRTTI*) {}
