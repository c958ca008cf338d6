#pragma once
// ICoReplicator: the interface of the replicator component. Abstract: its system creates nothing
// and reaches the components of every class below. Least form: the registered class; its fields
// and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoReplicator : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(
      ICoReplicator, ::cbs::CAbstractSystem<ICoReplicator, ::cbs::CSystemWorldData<ICoReplicator>>)
};
