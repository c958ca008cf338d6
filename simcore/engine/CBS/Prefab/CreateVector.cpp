#include "simcore/engine/CBS/Prefab/CreateVector.h"

QE_GEN_IMPLEMENT_COMPONENT(CreateVector, cbs::CComponentBase::GetSTTI(),
                           "engine/CBS/Prefab/CreateVector", 1, rtti::gen::kMemComponentBases, true)

void CreateVector::RegisterSTTI(CRTTI*) {}
