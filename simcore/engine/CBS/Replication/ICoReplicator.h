#pragma once
// ICoReplicator: the interface of the replicator component. Abstract: its system creates nothing
// and reaches the components of every class below. Least form: the registered class; its fields
// and behaviour come with the rest of its subsystem; the four notifications it declares are
// what the entity side calls.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoReplicator : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(
      ICoReplicator, ::cbs::CAbstractSystem<ICoReplicator, ::cbs::CSystemWorldData<ICoReplicator>>)

 public:
  // The entity tree finished its initialisation (the replicator pass of entity creation).
  virtual void OnInitializationFinished() = 0;
  // The entity started its destruction.
  virtual void OnDestructionStarted() = 0;
  // Some replicated state of the entity changed (a replicated transform moved, say).
  virtual void OnReplicatedStateChanged() = 0;
  // The custom fields of the replication metadata changed.
  virtual void OnMetadataCustomFieldsChanged() = 0;
};
