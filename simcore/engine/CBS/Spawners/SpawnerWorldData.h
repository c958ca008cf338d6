#pragma once
// SpawnerWorldData: what the LOD and prefab spawner systems keep per world (the two are handled
// alike): the world's request queue, its serial-pass flag and two running counters. Working off
// the queue belongs to the spawning code.
#include <cstdint>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Spawners/SpawnRequest.h"

class SpawnerWorldData {
 public:
  explicit SpawnerWorldData(cbs::WorldIndex world) : m_World(world) {}
  cbs::WorldIndex GetWorldIndex() const { return m_World; }

  // Requests in insertion order; empty when the data is made, its storage freed with it.
  std::vector<SpawnRequest> m_Requests;
  // Set by a forced spawn of any spawner of the world: the world's LOD pass then runs serially.
  bool m_SerialPass = false;
  std::uint64_t m_RequestsHandled = 0;
  std::uint64_t m_RequestsExamined = 0;

 private:
  cbs::WorldIndex m_World;
};
