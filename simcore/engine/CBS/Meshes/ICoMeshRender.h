#pragma once
// The mesh-render component interface, as far as reflected fields need it: the user-data
// layout ids of the mesh's materials, one byte per non-null material in material order.
//
// Header-only: the mesh component family has no compiled sources yet.
#include "platform/basekit/kvl/vector.h"

class ICoMeshRender {
 public:
  virtual ~ICoMeshRender() = default;
  // Empty when the mesh has no materials.
  virtual kvl::vector<unsigned char> GetUserDataLayouts() const = 0;
};
