#pragma once
// CoCameraSensor: senses when the camera comes near. Created in pool memory by its system
// CCameraSensorMgr. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCameraSensorMgr;

class CoCameraSensor : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoCameraSensor, CCameraSensorMgr)
};
