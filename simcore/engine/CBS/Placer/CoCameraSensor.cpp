#include "simcore/engine/CBS/Placer/CoCameraSensor.h"

#include "simcore/engine/CBS/Placer/CCameraSensorMgr.h"

QE_GEN_IMPLEMENT_COMPONENT(CoCameraSensor, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Placer/CoCameraSensor", 1, rtti::gen::kMemComponents, true)

void CoCameraSensor::RegisterSTTI(CRTTI*) {}
