#include <gtest/gtest.h>

#include <span>

#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Spawners/CLodSpawnerMgr.h"
#include "simcore/engine/CBS/Spawners/CPrefabSpawnerMgr.h"
#include "simcore/engine/CBS/Spawners/CWorldSpawnerMgr.h"
#include "simcore/engine/CBS/Spawners/CoRegionShape.h"
#include "simcore/engine/CBS/Spawners/ICoEntitySpawner.h"
#include "simcore/engine/CBS/Spawners/ICoSpawner.h"
#include "tests/support/FieldRows.h"

namespace {

template <class X>
void SpawnerWorldDataStartsEmpty(cbs::WorldIndex world) {
  auto& system = X::GetSystemInstance();
  system.WorldCreated(world);
  auto* data = X::GetWorldDataInstance(world);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetWorldIndex(), world);
  EXPECT_TRUE(data->m_Requests.empty());
  EXPECT_FALSE(data->m_SerialPass);
  EXPECT_EQ(data->m_RequestsHandled, 0u);
  EXPECT_EQ(data->m_RequestsExamined, 0u);
  data->m_Requests.push_back(SpawnRequest{});
  system.WorldDestroyed(world);
  EXPECT_FALSE(system.HasWorldData(world));
}

// The prefab and LOD spawners keep the same per-world queue, made empty with the world.
TEST(SpawnerSystems, QueueingWorldDataIsMadeEmptyAndFreedWithTheWorld) {
  {
    SCOPED_TRACE("CoPrefabSpawner");
    SpawnerWorldDataStartsEmpty<CoPrefabSpawner>(51);
  }
  {
    SCOPED_TRACE("CoLodSpawner");
    SpawnerWorldDataStartsEmpty<CoLodSpawner>(51);
  }
  CWorldSpawnerMgr& world = CoWorldSpawner::GetSystemInstance();
  world.EditorWorldCreated(52);
  ASSERT_NE(CoWorldSpawner::GetWorldDataInstance(52), nullptr);
  EXPECT_EQ(CoWorldSpawner::GetWorldDataInstance(52)->GetWorldIndex(), 52);
  world.WorldDestroyed(52);
  EXPECT_FALSE(world.HasWorldData(52));
}

// Spawners derive from the abstract spawner; the entity spawner does not and is concrete.
TEST(SpawnerSystems, EntitySpawnerIsConcreteAndNoSpawner) {
  EXPECT_TRUE(CoPrefabSpawner::GetSTTI()->FromClass(ICoSpawner::GetSTTI()));
  EXPECT_TRUE(CoLodSpawner::GetSTTI()->FromClass(ICoSpawner::GetSTTI()));
  EXPECT_TRUE(CoWorldSpawner::GetSTTI()->FromClass(ICoSpawner::GetSTTI()));
  EXPECT_FALSE(ICoEntitySpawner::GetSTTI()->FromClass(ICoSpawner::GetSTTI()));
  EXPECT_EQ(ICoSpawner::Create(3), nullptr);
  const qe::test::FieldRow rows[] = {{"m_Prefab", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3}};
  qe::test::ExpectFieldRows(ICoEntitySpawner::GetSTTI(), ICoEntitySpawner::GetSTTI()->GetFields(),
                            std::span<const qe::test::FieldRow>(rows));
  ICoEntitySpawner* spawner = ICoEntitySpawner::Create(3);
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->GetRTTI(), ICoEntitySpawner::GetSTTI());
  EXPECT_EQ(spawner->GetBindingScript(), nullptr);
  EXPECT_FALSE(spawner->AreAnyChunksVisible());
  ICoEntitySpawner::GetSTTI()->GetFields()[0]->FromString(spawner, "data/house.prefab");
  EXPECT_STREQ(spawner->m_Prefab.GetValue().c_str(), "data/house.prefab");
  spawner->GetSystem().Release(spawner->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

TEST(SpawnerSystems, RegionShapeNamesItsRegion) {
  const qe::test::FieldRow rows[] = {
      {"m_RegionName", "f:EDIT;e:EDIT;l:Region Name;", RTTI_TYPE_STRING, 1}};
  qe::test::ExpectFieldRows(CoRegionShape::GetSTTI(), CoRegionShape::GetSTTI()->GetFields(),
                            std::span<const qe::test::FieldRow>(rows));
  CoRegionShape shape;
  EXPECT_TRUE(shape.m_RegionName.empty());
  CoRegionShape::GetSTTI()->GetFields()[0]->FromString(&shape, "harbour");
  EXPECT_STREQ(shape.m_RegionName.c_str(), "harbour");
}

}  // namespace
