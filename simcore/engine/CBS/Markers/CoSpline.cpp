#include "simcore/engine/CBS/Markers/CoSpline.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSpline, ICoMarker::GetSTTI(), "engine_gen/generated/CoSpline.gen", 1,
                           rtti::gen::kMemComponents, true)

void CoSpline::RegisterSTTI(CRTTI*) {}
