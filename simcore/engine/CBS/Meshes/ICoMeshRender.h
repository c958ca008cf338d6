#pragma once
// ICoMeshRender: the render side of mesh components (static, simple and skinned meshes,
// bundles), an extents component. Abstract: its system creates nothing and reaches the
// components of every class below. Least form: the registered class and what reflected
// fields need of it: the user-data layout ids of the mesh's materials.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoMeshRender : public ICoExtents {
  QE_GEN_DECLARE_COMPONENT(
      ICoMeshRender, ::cbs::CAbstractSystem<ICoMeshRender, ::cbs::CSystemWorldData<ICoMeshRender>>)

 public:
  // One layout id byte per non-null material, in material order; empty when the mesh has no
  // materials (and until the mesh code fills it in).
  virtual kvl::vector<unsigned char> GetUserDataLayouts() const { return {}; }
};
