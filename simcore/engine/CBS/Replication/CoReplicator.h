#pragma once
// CoReplicator: replicates its entity and the child entities that have no replicator of their
// own (its replication unit). Created in pool memory by its component system. Least form: the
// registered class and the disconnect/reset of its unit's replication link; the replication
// object it owns comes with the rest of its subsystem.
#include "simcore/engine/CBS/Replication/ICoReplicator.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace cbs {
class CEntity;
}

class CoReplicator : public ICoReplicator {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoReplicator)

 public:
  // Without a replication object (none exists in this form) the notifications have nothing
  // to pass on.
  void OnInitializationFinished() override {}
  void OnDestructionStarted() override {}
  void OnReplicatedStateChanged() override {}
  void OnMetadataCustomFieldsChanged() override {}

  // Puts the replicator's unit back on the default replication features: its entity and,
  // recursively, every child entity without a replicator of its own. Nothing without an
  // entity.
  void DisconnectReplicationObject();
  // The same reset of the unit's replication features.
  void ResetReplicationFeatures();

  // Depth modes of the reset walk: the entity alone, or its replication unit.
  enum EResetDepth : int { RESET_ENTITY_ONLY = 0, RESET_REPLICATION_UNIT = 1 };
  // The reset walk: `entity` gets the default features; in RESET_REPLICATION_UNIT mode its
  // child entities without a replicator of their own get the same, recursively. Nothing for
  // null.
  static void ResetReplicationFeaturesWalk(cbs::CEntity* entity, int depthMode);
  // Whether a child entity replicates through a replicator of its own: its class is
  // replicated and one of its live components is a replicator. False for null.
  static bool HasOwnReplicator(const cbs::CEntity* entity);
};

namespace Replication::Support::Detail {
// True when the component's class derives from CoReplicator; false for null.
bool IsCoReplicator(const cbs::CComponent* component);
// True when the component's class derives from CoIGSObjectProxy; false for null.
bool IsCoIGSObjectProxy(const cbs::CComponent* component);
}  // namespace Replication::Support::Detail
