#include "simcore/engine/CBS/Markers/CoCylinder.h"

QE_GEN_IMPLEMENT_COMPONENT(CoCylinder, ICoMarker::GetSTTI(), "engine_gen/generated/CoCylinder.gen",
                           1, rtti::gen::kMemComponents, true)

void CoCylinder::RegisterSTTI(CRTTI*) {}
