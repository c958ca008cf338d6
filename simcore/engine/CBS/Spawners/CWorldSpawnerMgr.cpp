#include "simcore/engine/CBS/Spawners/CWorldSpawnerMgr.h"

float CWorldSpawnerWorldData::s_SpawnCameraValidDistance2 = 1.0f;
float CWorldSpawnerWorldData::s_SpawnCameraYTolerance = 10.0f;

CWorldSpawnerWorldData::CWorldSpawnerWorldData(cbs::WorldIndex world) : m_World(world) {}

CWorldSpawnerWorldData::~CWorldSpawnerWorldData() = default;
