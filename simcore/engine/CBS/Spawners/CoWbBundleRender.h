#pragma once
// CoWbBundleRender: renders a world-building bundle. Created in pool memory by its component
// system. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoWbBundleRender : public ICoMeshRender {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoWbBundleRender)
};
