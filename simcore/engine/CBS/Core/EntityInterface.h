#pragma once
// cbs::EntityInterface: base of the interfaces an entity carries (areas, lights, ...). An
// entity owns the interfaces in its chain, newest first, and deletes what is left there
// when it is destroyed; only the entity walks or relinks the chain.
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

namespace cbs {

namespace contracts {
struct ApiEntityInterfaceChainAccess {};
struct ApiGetInterface {};
}  // namespace contracts

class EntityInterface : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(cbs::EntityInterface)

 public:
  EntityInterface() = default;
  EntityInterface(const EntityInterface&) = delete;
  EntityInterface& operator=(const EntityInterface&) = delete;

  // The next interface of the owning entity's chain; null for the last one or a free one.
  EntityInterface* GetNextEntityInterfaceChain(contracts::ApiEntityInterfaceChainAccess) const { return m_Next; }
  void SetNextEntityInterfaceChain(EntityInterface* next, contracts::ApiEntityInterfaceChainAccess) { m_Next = next; }

 private:
  EntityInterface* m_Next = nullptr;
};

}  // namespace cbs
