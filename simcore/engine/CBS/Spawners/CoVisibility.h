#pragma once
// CoVisibility: tells in which render views its entity is visible. Created in pool memory by its
// system CVisibilityManager. Least form: the registered class; its fields and behaviour come
// with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CVisibilityManager;

class CoVisibility : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoVisibility, CVisibilityManager)
};
