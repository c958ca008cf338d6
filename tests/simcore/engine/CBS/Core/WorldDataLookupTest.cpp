#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace {

constexpr cbs::WorldIndex kEc2DataWorld = 44;

// A lookup only reads: data exists from the world's creation to its destruction, and a
// component that asks for a world that is gone must not bring its data back.
TEST(WorldDataLookup, LookupsNeverMakeData) {
  auto& entities = cbs::CEntity::GetSystemInstance();
  EXPECT_EQ(entities.GetWorldData(kEc2DataWorld), nullptr);
  EXPECT_FALSE(entities.HasWorldData(kEc2DataWorld)) << "the lookup made nothing";

  cbs::GetComponentsPool().NotifyWorldCreated(kEc2DataWorld);
  auto* data = entities.GetWorldData(kEc2DataWorld);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetWorldIndex(), kEc2DataWorld);
  EXPECT_EQ(cbs::CEntity::GetWorldDataInstance(kEc2DataWorld), data);

  cbs::GetComponentsPool().NotifyWorldDestroyed(kEc2DataWorld);
  EXPECT_EQ(entities.GetWorldData(kEc2DataWorld), nullptr);
  EXPECT_FALSE(entities.HasWorldData(kEc2DataWorld));

  struct Case {
    const char* name;
    cbs::WorldIndex world;
  };
  constexpr Case kBad[] = {{"negative", -1}, {"past_the_last", 64}, {"far_past", 1000}};
  for (const Case& c : kBad) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(entities.GetWorldData(c.world), nullptr);
  }
}

TEST(WorldDataLookup, AbstractSystemsOwnNoWorldData) {
  const auto& actors = cbs::CActor::GetSystemInstance();
  cbs::GetComponentsPool().NotifyWorldCreated(kEc2DataWorld);
  EXPECT_EQ(actors.GetWorldData(kEc2DataWorld), nullptr) << "the pool does not serve abstract systems";
  EXPECT_EQ(cbs::CActor::GetWorldDataInstance(kEc2DataWorld), nullptr);
  EXPECT_FALSE(actors.HasWorldData(kEc2DataWorld));
  cbs::GetComponentsPool().NotifyWorldDestroyed(kEc2DataWorld);
}

}  // namespace
