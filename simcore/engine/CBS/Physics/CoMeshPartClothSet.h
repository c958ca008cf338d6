#pragma once
// CoMeshPartClothSet: simulates cloth parts of a mesh. Created in pool memory by its system
// CCoMeshPartClothSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Physics/ICoMeshPartClothSet.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoMeshPartClothSystem;

class CoMeshPartClothSet : public ICoMeshPartClothSet {
  QE_GEN_DECLARE_COMPONENT(CoMeshPartClothSet, CCoMeshPartClothSystem)
};
