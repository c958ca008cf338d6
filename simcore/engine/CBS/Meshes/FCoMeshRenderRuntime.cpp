#include "simcore/engine/CBS/Meshes/FCoMeshRenderRuntime.h"

#include "simcore/engine/Rtti/EnumRegistry.h"

CRTTIEnumeration<FCoMeshRenderRuntime::TYPE, CRTTIFlags<rtti::EnumType>>& FCoMeshRenderRuntime::GetRTTI() {
  static const rtti::EnumTypeEntry kEntries[] = {
      {SET_VISIBILITY_OBB, "FCoMeshRenderRuntime::SET_VISIBILITY_OBB", ""},
      {DISSOLVE_COMPATIBLE, "FCoMeshRenderRuntime::DISSOLVE_COMPATIBLE", ""},
  };
  static CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>> record = [] {
    CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>> r;
    r.m_TypeName = "FCoMeshRenderRuntime::TYPE";
    r.m_Entries = kEntries;
    r.m_EntryCount = sizeof(kEntries) / sizeof(kEntries[0]);
    return r;
  }();
  return record;
}

namespace {

// Binds the record to its name when the library loads and unbinds it at unload.
struct FCoMeshRenderRuntimeRegistration {
  FCoMeshRenderRuntimeRegistration() { rtti::RegisterEnum(&FCoMeshRenderRuntime::GetRTTI()); }
  ~FCoMeshRenderRuntimeRegistration() { rtti::UnregisterEnum(&FCoMeshRenderRuntime::GetRTTI()); }
};
const FCoMeshRenderRuntimeRegistration g_FCoMeshRenderRuntimeRegistration;

}  // namespace
