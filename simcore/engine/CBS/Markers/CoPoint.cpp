#include "simcore/engine/CBS/Markers/CoPoint.h"

QE_GEN_IMPLEMENT_COMPONENT(CoPoint, ICoMarker::GetSTTI(), "engine_gen/generated/CoPoint.gen", 1,
                           rtti::gen::kMemComponents, true)

void CoPoint::RegisterSTTI(CRTTI*) {}
