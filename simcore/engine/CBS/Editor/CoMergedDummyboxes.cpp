#include "simcore/engine/CBS/Editor/CoMergedDummyboxes.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMergedDummyboxes, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoMergedDummyboxes", 1, rtti::gen::kMemComponents,
                           true)

void CoMergedDummyboxes::RegisterSTTI(CRTTI*) {}
