#include "simcore/engine/CBS/Markers/CoSphere.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSphere, ICoMarker::GetSTTI(), "engine_gen/generated/CoSphere.gen", 1,
                           rtti::gen::kMemComponents, true)

void CoSphere::RegisterSTTI(CRTTI*) {}
