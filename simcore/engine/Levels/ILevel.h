#pragma once
// ILevel: the loaded level as other subsystems hold it; CLevel implements it. A level is one
// world of the entity-component system, so the interface carries the world's identity and
// index (-1 until the game assigns one), and what entities ask of their level.
#include <cstdint>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CWorldBase.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/Rtti/SRttiNetPointer.h"

class CEntityReleaseListeners;
class CRTTIObject;
class IGSObject;
class IPhysicsManager;

namespace cbs {
class CEntity;
class SpawnRegistry;
}  // namespace cbs

// The kinds of root entity a level spawns; the value is the first element of a prefab-id
// path and one byte of the root's guid.
namespace EEntityRootType {
enum TYPE : std::uint8_t { LEVEL_ROOT = 0, EDITOR_SANDBOX_ROOT = 1, MAP_CHUNK_ENTITIES = 2, HASH_ONLY = 3, DYNAMIC_ROOT = 4 };
}

class ILevel : public cbs::CWorldBase {
 public:
  ~ILevel() override = default;

  // The guid of a root entity: 64-bit FNV-1a over "cbs", the root type as one byte, then the
  // root id's four bytes most significant first. Never fails.
  static std::uint64_t CalcRootEntityGuid(EEntityRootType::TYPE type, cbs::pcid_t rootId) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    const auto mix = [&h](std::uint8_t byte) {
      h ^= byte;
      h *= 0x100000001B3ull;
    };
    mix('c');
    mix('b');
    mix('s');
    mix(static_cast<std::uint8_t>(type));
    const auto id = static_cast<std::uint32_t>(rootId);
    for (int shift = 24; shift >= 0; shift -= 8) mix(static_cast<std::uint8_t>((id >> shift) & 0xFFu));
    return h;
  }
  // The same with this level's own id as the root id.
  std::uint64_t CalcRootEntityGuid(EEntityRootType::TYPE type) const { return CalcRootEntityGuid(type, m_LevelPcid); }
  // The level's own prefab id (0 until the level determines it).
  cbs::pcid_t GetLevelPcid() const { return m_LevelPcid; }
  void SetLevelPcid(cbs::pcid_t pcid) { m_LevelPcid = pcid; }
  // Counts the level's dynamic entities: increments and answers the new value (1 first).
  // Plain, not atomic: only the logic thread spawns and renews dynamic entities.
  virtual std::uint64_t NextDynamicEntityNumber() { return ++m_DynamicEntityCounter; }

  // The level's clock and last time step in seconds; 0 here.
  virtual float GetTime() const { return 0.f; }
  virtual float GetTimeDelta() const { return 0.f; }
  // The handle of the level's dynamic root entity (entities that leave their spawn place go
  // under it); the null handle when the level has none.
  virtual cbs::CPointer<cbs::CEntity> GetDynamicRootEntity() const { return {}; }
  // The bindings between spawners and what they spawned; null for a level without one.
  virtual cbs::SpawnRegistry* GetSpawnRegistry() { return nullptr; }
  // The listeners the entity manager tells about each released entity of this level; null
  // for a level without such a list (here).
  virtual CEntityReleaseListeners* GetEntityReleaseListeners() { return nullptr; }
  // The level's physics manager; null for a level without physics (here).
  virtual IPhysicsManager* GetBulletManager() const { return nullptr; }

  // Replication look-ups by a network pointer's object id and index byte: the entity, the game
  // object or the reflected object replicated under that id. Null when none is, and always
  // while the level keeps no replication (here).
  virtual cbs::CEntity* ReplFindEntity(const SRttiNetPointer::Id& id, std::uint8_t idx) const;
  virtual IGSObject* ReplFindGameObject(const SRttiNetPointer::Id& id, std::uint8_t idx) const;
  virtual CRTTIObject* ReplFindObject(const SRttiNetPointer::Id& id, std::uint8_t idx) const;
  // The level's id among the replicated levels; 0 while the level keeps no replication.
  virtual std::uint32_t ReplGetLevelId() const { return 0; }

 private:
  cbs::pcid_t m_LevelPcid{};
  std::uint64_t m_DynamicEntityCounter = 0;
};
