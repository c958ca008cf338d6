#pragma once
// One queued request of a prefab or LOD spawner: which spawner, which prefab index to spawn
// or despawn (-1 for none) and its squared distance to the point of interest, recomputed on
// every pass. A cancelled entry has spawner handle 0.
#include <cstdint>

#include "simcore/engine/CBS/Core/Handle.h"

struct SpawnRequest {
  cbs::detail::Handle m_Spawner = cbs::detail::kNullHandle;
  float m_Distance = 0.0f;
  std::int32_t m_SpawnIndex = -1;
  std::int32_t m_DespawnIndex = -1;
};
