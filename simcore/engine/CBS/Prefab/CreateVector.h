#pragma once
// CreateVector: a prefab element that builds a vector from its inputs. Its component-base system
// creates it through CreateComponentBase only. Least form: the registered class; its fields and
// behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CreateVector : public cbs::CComponentBase {
  QE_GEN_DECLARE_COMPONENT(
      CreateVector,
      ::cbs::CComponentBaseSystem<CreateVector, ::cbs::CSystemWorldData<CreateVector>>)
};
