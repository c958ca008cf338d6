#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Light/CoFlickering.h"
#include "simcore/engine/CBS/Light/CoFlickeringSystem.h"
#include "simcore/engine/CBS/Light/CoFogVolume.h"
#include "simcore/engine/CBS/Light/CoFogVolumeSystem.h"
#include "simcore/engine/CBS/Light/CoLight.h"
#include "simcore/engine/CBS/Light/CoLightSystem.h"
#include "simcore/engine/CBS/Light/ICoLight.h"

namespace {

std::vector<cbs::CComponentBase*> g_LightSeen;
void LightRecord(cbs::CComponentBase* c) {
  g_LightSeen.push_back(c);
}

std::uint64_t LightFrameCalls(cbs::Call::TYPE kind) {
  cbs::CallManagerFrameStats stats;
  CoLight::GetSystemInstance().GetSystemCallManager().GetInvokedCalls(stats);
  return stats.m_Calls[kind];
}

// The interface's system reaches the lights because CoLight's descriptor has ICoLight as its
// base; inactive lights, lights of other worlds and other components are not visited.
TEST(LightSystems, LightInterfaceReachesActiveLightsOfItsWorld) {
  constexpr cbs::WorldIndex kWorld = 21;
  CoLight* a = CoLight::Create(kWorld);
  CoLight* b = CoLight::Create(kWorld);
  CoLight* inactive = CoLight::Create(kWorld);
  CoLight* elsewhere = CoLight::Create(kWorld + 1);
  CoFogVolume* fog = CoFogVolume::Create(kWorld);
  ASSERT_TRUE(a && b && inactive && elsewhere && fog);
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  for (cbs::CComponentBase* c : std::initializer_list<cbs::CComponentBase*>{a, b, elsewhere, fog})
    pool.SetActive(c->GetHandle(), true);
  EXPECT_EQ(CoLight::GetSTTI()->GetBaseClassPtr(), ICoLight::GetSTTI());

  g_LightSeen.clear();
  ICoLight::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = &LightRecord;
  ICoLight::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnPostUpdate);
  ICoLight::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = nullptr;
  std::sort(g_LightSeen.begin(), g_LightSeen.end());
  std::vector<cbs::CComponentBase*> want{a, b};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(g_LightSeen, want);

  for (cbs::CComponentBase* c :
       std::initializer_list<cbs::CComponentBase*>{a, b, inactive, elsewhere, fog})
    c->GetSystem().Release(c->GetHandle());
  pool.ReleaseDestroyedObjects();
}

// A world the light system learns of gets its cursor at 0 and frame calls for OnFrame and
// OnFrameEditor only; they go with the world.
TEST(LightSystems, LightWorldDataAndFrameCallsFollowTheWorld) {
  constexpr cbs::WorldIndex kWorld = 22;
  CoLightSystem& system = CoLight::GetSystemInstance();
  EXPECT_EQ(CoLightWorldData::s_NumLightToUpdatePerFrame, 300);
  system.WorldCreated(kWorld);
  ASSERT_NE(CoLight::GetWorldDataInstance(kWorld), nullptr);
  EXPECT_EQ(CoLight::GetWorldDataInstance(kWorld)->GetWorldIndex(), kWorld);
  EXPECT_EQ(CoLight::GetWorldDataInstance(kWorld)->m_Cursor, 0u);

  struct Case {
    cbs::Call::TYPE kind;
    std::uint64_t calls;
  };
  constexpr Case kCases[] = {{cbs::Call::OnFrame, 1},
                             {cbs::Call::OnFrameEditor, 1},
                             {cbs::Call::OnPostUpdate, 0},
                             {cbs::Call::OnSync, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::uint64_t before = LightFrameCalls(c.kind);
    system.CallSystemHandlers(kWorld, c.kind);
    EXPECT_EQ(LightFrameCalls(c.kind) - before, c.calls);
  }
  system.WorldDestroyed(kWorld);
  EXPECT_FALSE(system.HasWorldData(kWorld));
  const std::uint64_t before = LightFrameCalls(cbs::Call::OnFrame);
  system.CallSystemHandlers(kWorld, cbs::Call::OnFrame);
  EXPECT_EQ(LightFrameCalls(cbs::Call::OnFrame), before);
}

TEST(LightSystems, FogVolumeWorldDataHoldsItsWorld) {
  CoFogVolumeSystem& system = CoFogVolume::GetSystemInstance();
  system.WorldCreated(23);
  system.WorldCreated(23);  // a second creation keeps only the newest data
  ASSERT_NE(CoFogVolume::GetWorldDataInstance(23), nullptr);
  EXPECT_EQ(CoFogVolume::GetWorldDataInstance(23)->GetWorldIndex(), 23);
  system.WorldDestroyed(23);
  EXPECT_FALSE(system.HasWorldData(23));
}

}  // namespace

namespace {

std::uint64_t FlickerFrameCalls(cbs::Call::TYPE kind) {
  cbs::CallManagerFrameStats stats;
  CoFlickering::GetSystemInstance().GetSystemCallManager().GetInvokedCalls(stats);
  return stats.m_Calls[kind];
}

// Outside the editor the flicker system's running-mode frame call is an OnFrame call.
TEST(LightSystems, FlickerFrameCallFollowsTheWorld) {
  constexpr cbs::WorldIndex kWorld = 24;
  CoFlickeringSystem& system = CoFlickering::GetSystemInstance();
  EXPECT_TRUE(system.GetFlickers().empty());
  system.WorldCreated(kWorld);
  std::uint64_t before = FlickerFrameCalls(cbs::Call::OnFrame);
  const std::uint64_t editorBefore = FlickerFrameCalls(cbs::Call::OnFrameEditor);
  system.CallSystemHandlers(kWorld, cbs::Call::OnFrame);
  system.CallSystemHandlers(kWorld, cbs::Call::OnFrameEditor);
  EXPECT_EQ(FlickerFrameCalls(cbs::Call::OnFrame), before + 1);
  EXPECT_EQ(FlickerFrameCalls(cbs::Call::OnFrameEditor), editorBefore);
  system.WorldDestroyed(kWorld);
  before = FlickerFrameCalls(cbs::Call::OnFrame);
  system.CallSystemHandlers(kWorld, cbs::Call::OnFrame);
  EXPECT_EQ(FlickerFrameCalls(cbs::Call::OnFrame), before);
}

}  // namespace
