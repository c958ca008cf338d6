#pragma once
// CoMergedDummyboxes: holds dummy boxes merged by the tools. Created in pool memory by its
// component system. It keeps the world transform of each merged source and its inverse, so
// the merge can be undone; the merge operations come with the rest of the editor tools.
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoMergedDummyboxes : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoMergedDummyboxes)

 public:
  // One world transform per merged source, in merge order; reflected as "m_WorldTransforms".
  rtti::VectorFieldValue<mtx34> m_WorldTransforms;
  // The inverse of each, same order; reflected as "m_InvWorldTransforms".
  rtti::VectorFieldValue<mtx34> m_InvWorldTransforms;
};
