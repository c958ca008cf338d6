#pragma once
// cbs::CEntityMgr: the guid table of live entities, which entity pointers resolve through.
// Several entities may sit under one guid (a streamed level spawns the same entity again
// before the old one is gone); lookups answer the most recently registered one.
#include <cstdint>

namespace cbs {

class CEntity;

class CEntityMgr {
 public:
  static constexpr std::uint64_t kNoGuid = ~std::uint64_t(0);

  // Adds the entity under its current guid; nothing for null or an entity without guid.
  static void RegisterGuid(CEntity* entity);
  // Removes every entry naming the entity under `guid`; the other entries keep their order.
  static void UnregisterGuid(std::uint64_t guid, const CEntity* entity);
  // The entity registered last under `guid`; null when there is none.
  static CEntity* FindByGuid(std::uint64_t guid);
};

}  // namespace cbs
