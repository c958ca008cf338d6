#include "simcore/engine/CBS/Physics/CoMeshPartClothSet.h"

#include "simcore/engine/CBS/Physics/CCoMeshPartClothSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMeshPartClothSet, ICoMeshPartClothSet::GetSTTI(),
                           "engine/CBS/Physics/CoMeshPartClothSet", 1, rtti::gen::kMemComponents,
                           true)

void CoMeshPartClothSet::RegisterSTTI(CRTTI*) {
  // The cloth fields are not registered yet. The table ends by slowing the class's system down:
  // cloth sets run every sixth frame.
  cbs::SSystemFrameDescriptor& frames = GetSystemInstance().GetFrameDescriptor();
  frames.m_FrameInterval = CCoMeshPartClothSystem::kFrameInterval;
  frames.m_FrameOffset = 0;
}
