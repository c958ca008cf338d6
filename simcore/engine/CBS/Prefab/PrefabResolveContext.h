#pragma once
// cbs::PrefabResolveContext: built on the stack for the creation of one entity from a
// prefab; pointer resolution and component connection find the objects of the new entity
// through it by prefab component id.
#include <cstdint>

#include "simcore/engine/CBS/Core/CPcidPath.h"

namespace cbs {

class CComponentBase;
class CEntity;
class Prefab;

class PrefabResolveContext {
 public:
  PrefabResolveContext(const Prefab* prefab, CEntity* entity)
      : m_Prefab(prefab), m_Entity(entity) {}

  const Prefab* GetPrefab() const { return m_Prefab; }
  CEntity* GetEntity() const { return m_Entity; }
  // The object of the new entity with that prefab component id: the entity itself for 0,
  // else its first component whose prefab element reports the id; null for all bits set,
  // for no entity and when nothing matches.
  CComponentBase* FindObjectByPcid(pcid_t pcid) const;

 private:
  const Prefab* m_Prefab;
  CEntity* m_Entity;
  std::uint32_t m_Reserved = 0;  // set to 0 by creation, read by nobody
};

}  // namespace cbs
