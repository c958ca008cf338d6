#include "simcore/engine/CBS/Markers/CoArea.h"

QE_GEN_IMPLEMENT_COMPONENT(CoArea, ICoMarker::GetSTTI(), "engine_gen/generated/CoArea.gen", 1,
                           rtti::gen::kMemComponents, true)

void CoArea::RegisterSTTI(CRTTI*) {}
