#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Scene/CTinyObjectsEx.h"

namespace {

TEST(TinyObjectsLod, RadiiFromTheLargestScaledRange) {
  struct Case {
    const char* name;
    float m;
    float r0, r1, r2;
    float radius;
  };
  constexpr Case kCases[] = {
      {"largest_last", 1.f, 10.f, 20.f, 30.f, 30.f + 22.627417f},
      {"largest_first", 2.f, 50.f, 20.f, 30.f, 100.f + 22.627417f},
      {"all_zero", 3.f, 0.f, 0.f, 0.f, 22.627417f},
      {"negative_stored_as_zero", 1.f, -5.f, 10.f, 20.f, 20.f + 22.627417f},
      {"small_multiplier_not_clamped", 0.5f, 40.f, 0.f, 0.f, 20.f + 22.627417f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CTinyObjectsEx manager;
    manager.AddLayer(c.r0, c.r1, c.r2);
    CTinyObjectsEx::SetLodDistanceMultiplier(c.m, false);
    // A manager already at c.m (the 1.0 it starts with) keeps the radii it computed then.
    const CTinyObjectsEx::SRuntimeLayer& layer = manager.GetLayers()[0];
    EXPECT_FLOAT_EQ(layer.m_GenerationRadius, c.radius);
    EXPECT_FLOAT_EQ(layer.m_ReleaseRadiusSq, (c.radius + 1.f) * (c.radius + 1.f));
  }
}

TEST(TinyObjectsLod, OnlyDifferingManagersChangeAndRegistryFollowsLifetime) {
  const std::size_t before = CTinyObjectsEx::GetRegisteredCount();
  auto first = std::make_unique<CTinyObjectsEx>();
  CTinyObjectsEx second;
  EXPECT_EQ(CTinyObjectsEx::GetRegisteredCount(), before + 2);
  first->AddLayer(10.f, 0.f, 0.f);
  CTinyObjectsEx::SetLodDistanceMultiplier(2.f, true);
  EXPECT_EQ(first->GetRegenerationCount(), 1u);
  EXPECT_EQ(second.GetRegenerationCount(), 1u);
  EXPECT_FLOAT_EQ(first->GetLayers()[0].m_GenerationRadius, 20.f + 22.627417f);
  // Unchanged value: nobody regenerates.
  CTinyObjectsEx::SetLodDistanceMultiplier(2.f, true);
  EXPECT_EQ(first->GetRegenerationCount(), 1u);
  // Without regeneration the radii still follow.
  CTinyObjectsEx::SetLodDistanceMultiplier(3.f, false);
  EXPECT_EQ(first->GetRegenerationCount(), 1u);
  EXPECT_FLOAT_EQ(first->GetLayers()[0].m_GenerationRadius, 30.f + 22.627417f);
  first.reset();
  EXPECT_EQ(CTinyObjectsEx::GetRegisteredCount(), before + 1);
  // A destroyed manager is no longer visited.
  CTinyObjectsEx::SetLodDistanceMultiplier(4.f, true);
  EXPECT_EQ(second.GetRegenerationCount(), 2u);
}

}  // namespace
