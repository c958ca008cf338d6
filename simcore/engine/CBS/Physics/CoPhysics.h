#pragma once
// CoPhysics: gives an entity its physics object. Created in pool memory by its system
// CCoPhysicsMgr. Least form: the registered class; its fields and behaviour come with the rest
// of its subsystem.
#include "simcore/engine/CBS/Physics/ICoPhysics.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoPhysicsMgr;

class CoPhysics : public ICoPhysics {
  QE_GEN_DECLARE_COMPONENT(CoPhysics, CCoPhysicsMgr)
};
