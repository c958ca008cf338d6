#pragma once
// FCoMeshRenderRuntime: run-time flags of mesh render components, a flag set registered as
// "FCoMeshRenderRuntime::TYPE" when the library loads.
#include "simcore/engine/Rtti/CRTTIEnumeration.h"

struct FCoMeshRenderRuntime {
  enum TYPE : unsigned {
    SET_VISIBILITY_OBB = 1,
    DISSOLVE_COMPATIBLE = 2,
  };

  // The single record, built on first call (thread-safe) and registered at library load.
  static CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>& GetRTTI();
};
