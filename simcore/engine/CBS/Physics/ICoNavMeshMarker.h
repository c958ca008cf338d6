#pragma once
// ICoNavMeshMarker: the base of components that make a collision shape a navigation-mesh
// obstacle. Abstract: its system creates nothing and reaches the components of every class
// below. Least form: the registered class; its fields and behaviour come with the rest of its
// subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoNavMeshMarker : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(
      ICoNavMeshMarker,
      ::cbs::CAbstractSystem<ICoNavMeshMarker, ::cbs::CSystemWorldData<ICoNavMeshMarker>>)
};
