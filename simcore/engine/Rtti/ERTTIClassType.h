#pragma once
// Class categories that editors filter by; a flag set registered as "ERTTIClassType::TYPE".
#include "simcore/engine/Rtti/CRTTIEnumeration.h"

struct ERTTIClassType {
  enum TYPE : unsigned {
    None = 0,
    Light = 0x1,
    Sound = 0x2,
    AI = 0x4,
    CameraSensor = 0x8,
    Environment = 0x10,
    LogicModifier = 0x20,
    Spawners = 0x40,
    Dialog = 0x80,
    UI = 0x100,
    Visualization = 0x200,
    EditorOnly = 0x400,
    EditorHelpers = 0x800,
    Boxes = 0x1000,
    AreaAttribute = 0x2000,
    Encounters = 0x4000,
    Varlist = 0x8000,
    FogVolume = 0x10000,
    Switcher = 0x20000,
    Other = 0x10000000,
    // Everything but Dialog, UI and Switcher.
    All = 0x1001FE7F,
  };

  // The single record, built on first call (thread-safe) and registered at library load.
  static CRTTIEnumeration<TYPE, CRTTIFlags<rtti::EnumType>>& GetRTTI();
};
