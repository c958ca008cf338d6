#pragma once
// cbs::CEntityMgr: the component system of cbs::CEntity (registered as "CEntity": entities
// are made in its pool by CEntity::Create) and the guid table of live entities, which entity
// pointers resolve through.
// Several entities may sit under one guid (a streamed level spawns the same entity again
// before the old one is gone); lookups answer the most recently registered one.
// The table is a fixed array of small buckets: lookups take the lock shared, updates
// exclusive, so lookups from several threads run side by side.
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CPointer.h"

namespace cbs {

class CEntityMgr : public CComponentSystem<CEntity, CSystemWorldData<CEntity>> {
 public:
  CEntityMgr() = default;
  ~CEntityMgr() override = default;

  // Releases an entity: the entity-release listeners of its level are told first (when it
  // has a level), then its OnRelease (which destroys it and its subtree) and the pool's
  // release. Nothing for a handle of no live object.
  void Release(detail::Handle handle) override;

  // Gives a live entity a new handle: every outstanding pointer to it stops resolving. A
  // child entity stays in its parent's list under the new handle. A null pointer (changing
  // nothing) when the entity is not live.
  static CPointer<CEntity> InvalidateHandles(CPointer<CEntity> pointer, contracts::ApiInvalidatePointer = {});

  static constexpr std::uint64_t kNoGuid = ~std::uint64_t(0);
  static constexpr std::uint32_t kBucketCount = 8192;

  // The bucket a guid lives in; never fails.
  static constexpr std::uint32_t BucketIndex(std::uint64_t guid) {
    return static_cast<std::uint32_t>((guid ^ (guid >> 32)) & (kBucketCount - 1));
  }

  // Moves the entity from `oldGuid` to `newGuid`: removes its entries under the old one and
  // adds it once under the new one. kNoGuid on either side skips that side; nothing for null.
  static void ChangeGuid(CEntity* entity, std::uint64_t oldGuid, std::uint64_t newGuid);
  // Adds the entity under its current guid unless already there; nothing for null or no guid.
  static void RegisterGuid(CEntity* entity);
  // Removes every entry naming the entity under `guid`; the other entries keep their order.
  static void UnregisterGuid(std::uint64_t guid, const CEntity* entity);
  // The entity registered last under `guid`; null for kNoGuid or when there is none.
  static CEntity* FindByGuid(std::uint64_t guid);
  // Entries currently held under `guid` (any entity); 0 for kNoGuid.
  static std::uint32_t CountEntries(std::uint64_t guid);
};

}  // namespace cbs
