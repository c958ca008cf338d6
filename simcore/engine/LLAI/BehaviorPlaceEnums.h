#pragma once
// Enumerations of behaviour-place definitions. Their records describe each entry with its
// display text ("Eyes + Head" for Eyes_Head).
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace bp {
enum class ETrackingMode : std::int32_t {
  Disabled = 0,
  Inherit = 1,
  Eyes = 2,
  Eyes_Head = 3,
  Eyes_Head_UpperBody = 4
};
enum class EWeaponType : std::int32_t {
  Undefined = 0,
  NoWeapon = 1,
  OneHandedMelee = 2,
  TwoHandedMelee = 3,
  Spear = 4,
  Bow = 5,
  Handgun = 6,
  Rifle = 7,
  Shotgun = 8,
  GrenadeLauncher = 9
};
}  // namespace bp

QE_DECLARE_ENUM_RECORD(bp::ETrackingMode);
QE_DECLARE_ENUM_RECORD(bp::EWeaponType);
