#pragma once
// ILevel: the loaded level as other subsystems hold it; CLevel implements it. A level is one
// world of the entity-component system, so the interface carries the world's identity and
// index (-1 until the game assigns one).
#include "simcore/engine/CBS/Core/CWorldBase.h"

class ILevel : public cbs::CWorldBase {
 public:
  ~ILevel() override = default;
};
