#include "simcore/engine/CBS/Editor/CoMergedDummyboxes.h"

#include <cstddef>

#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMergedDummyboxes, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoMergedDummyboxes", 1, rtti::gen::kMemComponents,
                           true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoMergedDummyboxes::RegisterSTTI(CRTTI* rtti) {
  cbs::AddMtx34VectorField(rtti, "m_WorldTransforms", "f:EDIT;e:EDIT;",
                           static_cast<int>(offsetof(CoMergedDummyboxes, m_WorldTransforms)));
  cbs::AddMtx34VectorField(rtti, "m_InvWorldTransforms", "f:EDIT;e:EDIT;",
                           static_cast<int>(offsetof(CoMergedDummyboxes, m_InvWorldTransforms)));
}
#pragma GCC diagnostic pop
