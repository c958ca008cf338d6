#include "simcore/engine/CBS/Replication/CoReplicator.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/Replication/Features.h"
#include "simcore/engine/Rtti/CRTTI.h"

QE_GEN_IMPLEMENT_COMPONENT(CoReplicator, ICoReplicator::GetSTTI(),
                           "engine/CBS/Replication/CoReplicator", 1, rtti::gen::kMemComponents,
                           true)

void CoReplicator::RegisterSTTI(CRTTI*) {}

void CoReplicator::DisconnectReplicationObject() { ResetReplicationFeaturesWalk(GetEntity(), RESET_REPLICATION_UNIT); }

void CoReplicator::ResetReplicationFeatures() { ResetReplicationFeaturesWalk(GetEntity(), RESET_REPLICATION_UNIT); }

bool CoReplicator::HasOwnReplicator(const cbs::CEntity* entity) {
  if (entity == nullptr) return false;
  const CRTTI* cls = entity->GetRTTI();
  if (cls == nullptr || !cls->IsReplicated()) return false;
  const unsigned count = entity->GetComponentCount();
  for (unsigned i = 0; i < count; ++i) {
    if (Replication::Support::Detail::IsCoReplicator(entity->GetComponentAt(i))) return true;
  }
  return false;
}

void CoReplicator::ResetReplicationFeaturesWalk(cbs::CEntity* entity, int depthMode) {
  if (entity == nullptr) return;
  entity->ResetReplicationFeatures(Replication::DefaultFeatures());
  if (depthMode != RESET_REPLICATION_UNIT) return;
  // Snapshot walk: the count is read once, dead entries are skipped.
  const unsigned count = entity->GetComponentCount();
  for (unsigned i = 0; i < count; ++i) {
    cbs::CComponent* component = entity->GetComponentAt(i);
    cbs::CEntity* child = component != nullptr ? component->CastToEntity() : nullptr;
    if (child != nullptr && !HasOwnReplicator(child)) ResetReplicationFeaturesWalk(child, depthMode);
  }
}

namespace Replication::Support::Detail {

bool IsCoReplicator(const cbs::CComponent* component) {
  return component != nullptr && component->GetRTTI() != nullptr &&
         component->GetRTTI()->FromClass(CoReplicator::GetSTTI());
}

bool IsCoIGSObjectProxy(const cbs::CComponent* component) {
  return component != nullptr && component->GetRTTI() != nullptr &&
         component->GetRTTI()->FromClass(CoIGSObjectProxy::GetSTTI());
}

}  // namespace Replication::Support::Detail
