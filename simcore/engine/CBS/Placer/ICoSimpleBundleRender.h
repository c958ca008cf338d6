#pragma once
// ICoSimpleBundleRender: the render side of simple bundles. Abstract: its system creates nothing
// and reaches the components of every class below. Least form: the registered class; its fields
// and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoSimpleBundleRender : public ICoMeshRender {
  QE_GEN_DECLARE_COMPONENT(
      ICoSimpleBundleRender,
      ::cbs::CAbstractSystem<ICoSimpleBundleRender, ::cbs::CSystemWorldData<ICoSimpleBundleRender>>)
};
