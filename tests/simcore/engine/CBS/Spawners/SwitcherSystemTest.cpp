#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Spawners/CSwitcherSystem.h"
#include "simcore/engine/CBS/Spawners/CoSwitcher.h"

namespace {

std::vector<cbs::CComponentBase*> g_SwitchersSeen;
void SwitcherRecord(cbs::CComponentBase* c) { g_SwitchersSeen.push_back(c); }

// The interface's named system creates nothing but reaches the concrete switchers below it.
TEST(SwitcherSystem, InterfaceSystemIsAbstractAndReachesSwitchers) {
  constexpr cbs::WorldIndex kWorld = 27;
  CSwitcherSystem& system = ICoSwitcher::GetSystemInstance();
  EXPECT_EQ(cbs::CComponentSystemManager::Get().Find("ICoSwitcher"), &system);
  EXPECT_TRUE(system.IsAbstract());
  EXPECT_EQ(ICoSwitcher::Create(kWorld), nullptr);

  CoSwitcher* a = CoSwitcher::Create(kWorld);
  ASSERT_NE(a, nullptr);
  cbs::GetComponentsPool().SetActive(a->GetHandle(), true);
  g_SwitchersSeen.clear();
  ICoSwitcher::GetMethodToCallImpl(cbs::Call::OnFrame) = &SwitcherRecord;
  system.CallSystemMethods(kWorld, cbs::Call::OnFrame);
  ICoSwitcher::GetMethodToCallImpl(cbs::Call::OnFrame) = nullptr;
  EXPECT_EQ(g_SwitchersSeen, (std::vector<cbs::CComponentBase*>{a}));
  a->GetSystem().Release(a->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
