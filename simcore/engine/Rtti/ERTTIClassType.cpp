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
  using Record = CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>;
  static Record record = rtti::MakeEnumRecord<Record>("ERTTIClassType::TYPE", kEntries);
  return record;
}

namespace {

// Bound to its name while the library is loaded.
const rtti::ScopedEnumRegistration g_ERTTIClassTypeRegistration(&ERTTIClassType::GetRTTI());

}  // namespace
