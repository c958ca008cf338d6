#include "simcore/engine/CBS/Markers/CoMultiArea.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMultiArea, ICoMarker::GetSTTI(),
                           "engine_gen/generated/CoMultiArea.gen", 1, rtti::gen::kMemComponents,
                           true)

void CoMultiArea::RegisterSTTI(CRTTI*) {}
