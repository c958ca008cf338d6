#include "simcore/engine/CBS/Meshes/FCoMeshRenderRuntime.h"

#include "simcore/engine/Rtti/EnumRegistry.h"

CRTTIEnumeration<FCoMeshRenderRuntime::TYPE, CRTTIFlags<rtti::EnumType>>& FCoMeshRenderRuntime::GetRTTI() {
  static const rtti::EnumTypeEntry kEntries[] = {
      {SET_VISIBILITY_OBB, "FCoMeshRenderRuntime::SET_VISIBILITY_OBB", ""},
      {DISSOLVE_COMPATIBLE, "FCoMeshRenderRuntime::DISSOLVE_COMPATIBLE", ""},
  };
  using Record = CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>;
  static Record record = rtti::MakeEnumRecord<Record>("FCoMeshRenderRuntime::TYPE", kEntries);
  return record;
}

namespace {

// Bound to its name while the library is loaded.
const rtti::ScopedEnumRegistration g_FCoMeshRenderRuntimeRegistration(&FCoMeshRenderRuntime::GetRTTI());

}  // namespace
