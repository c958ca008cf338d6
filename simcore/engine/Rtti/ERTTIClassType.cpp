#include "simcore/engine/Rtti/ERTTIClassType.h"

#include "simcore/engine/Rtti/EnumRegistry.h"

CRTTIEnumeration<ERTTIClassType::TYPE, CRTTIFlags<rtti::EnumType>>& ERTTIClassType::GetRTTI() {
  static const rtti::EnumTypeEntry kEntries[] = {
      {0, "ERTTIClassType::None", ""},
      {0x1, "ERTTIClassType::Light", ""},
      {0x2, "ERTTIClassType::Sound", ""},
      {0x4, "ERTTIClassType::AI", ""},
      {0x8, "ERTTIClassType::CameraSensor", ""},
      {0x10, "ERTTIClassType::Environment", ""},
      {0x20, "ERTTIClassType::LogicModifier", ""},
      {0x40, "ERTTIClassType::Spawners", ""},
      {0x80, "ERTTIClassType::Dialog", ""},
      {0x100, "ERTTIClassType::UI", ""},
      {0x200, "ERTTIClassType::Visualization", ""},
      {0x400, "ERTTIClassType::EditorOnly", ""},
      {0x800, "ERTTIClassType::EditorHelpers", ""},
      {0x1000, "ERTTIClassType::Boxes", ""},
      {0x2000, "ERTTIClassType::AreaAttribute", ""},
      {0x4000, "ERTTIClassType::Encounters", ""},
      {0x8000, "ERTTIClassType::Varlist", ""},
      {0x10000, "ERTTIClassType::FogVolume", ""},
      {0x20000, "ERTTIClassType::Switcher", ""},
      {0x10000000, "ERTTIClassType::Other", ""},
      {0x1001FE7F, "ERTTIClassType::All", ""},
  };
  static CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>> record = [] {
    CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>> r;
    r.m_TypeName = "ERTTIClassType::TYPE";
    r.m_Entries = kEntries;
    r.m_EntryCount = sizeof(kEntries) / sizeof(kEntries[0]);
    return r;
  }();
  return record;
}

namespace {

// Binds the record to its name when the library loads and unbinds it at unload.
struct ERTTIClassTypeRegistration {
  ERTTIClassTypeRegistration() { rtti::RegisterEnum(&ERTTIClassType::GetRTTI()); }
  ~ERTTIClassTypeRegistration() { rtti::UnregisterEnum(&ERTTIClassType::GetRTTI()); }
};
const ERTTIClassTypeRegistration g_ERTTIClassTypeRegistration;

}  // namespace
