#pragma once
// CoIGSObjectProxySystem: the component system of CoIGSObjectProxy; besides creating proxies
// it lists the game-object entity interfaces of all live proxies.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"

class CoIGSObjectProxy;
class IGSObjectEntity;

class CoIGSObjectProxySystem : public cbs::CComponentSystem<CoIGSObjectProxy, cbs::CSystemWorldData<CoIGSObjectProxy>> {
 public:
  CoIGSObjectProxySystem() = default;
  ~CoIGSObjectProxySystem() override = default;

  // Appends (no duplicate check).
  void RegisterObjectEntity(IGSObjectEntity* entity) { m_ObjectEntities.push_back(entity); }
  // Removes every occurrence, moving the last entry into each freed place (order not kept).
  void UnregisterObjectEntity(IGSObjectEntity* entity);
  const kvl::vector<IGSObjectEntity*>& GetObjectEntities() const { return m_ObjectEntities; }

 private:
  kvl::vector<IGSObjectEntity*> m_ObjectEntities;
};
