// The entity's replication link and the queries forwarded to its replication object.
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Replication/IObject.h"

namespace cbs {

void CEntity::ResetReplicationFeatures(kvl::observer_ptr<Replication::Features> features) {
  // Every query goes through the link unchecked: a null link would crash the next one.
  m_ReplicationFeatures = features ? features : Replication::DefaultFeatures();
}

SRttiNetPointer CEntity::GetNetPointer() const {
  const Replication::IObject& object = ReplicationObject();
  return SRttiNetPointer(object.GetNetId(), object.GetNetIdx());
}

bool CEntity::ReplIsReplicable() const { return ReplicationObject().IsReplicable(); }
bool CEntity::ReplIsReplicated() const { return ReplicationObject().IsReplicated(); }
void CEntity::ReplRequestOwnership() { ReplicationObject().RequestOwnership(); }
std::uint16_t CEntity::ReplGetOwnerId() const { return ReplicationObject().GetOwnerId(); }
bool CEntity::ReplIsOwner() const { return ReplicationObject().IsOwner(); }

}  // namespace cbs
