#include "simcore/engine/Game/IScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {

std::string g_SmOrder;
void SmCallbackA() { g_SmOrder += "A"; }
void SmCallbackB() { g_SmOrder += "B"; }
// Registered while the test binary loads, as engine units do.
const bool g_SmRegistered = IScriptManager::AddInitializationCallback(&SmCallbackA) &&
                            IScriptManager::AddInitializationCallback(&SmCallbackB) &&
                            IScriptManager::AddInitializationCallback(&SmCallbackA);

class SmDefaultManager : public IScriptManager {
 public:
  void* GetCodeModule() const override { return nullptr; }
};

class SmOverridingManager : public SmDefaultManager {
 public:
  void OnInitialize(ITools*, IFactory*, CRTTIManager*, bool) override {}
};

TEST(ScriptManagerTest, DefaultInitializationRunsCallbacksInOrderDuplicatesIncluded) {
  ASSERT_TRUE(g_SmRegistered);
  g_SmOrder.clear();
  SmDefaultManager manager;
  manager.OnInitialize(nullptr, nullptr, nullptr, false);
  EXPECT_EQ(g_SmOrder, "ABA");
}

TEST(ScriptManagerTest, OverridingWithoutTheBaseRunsNoCallback) {
  g_SmOrder.clear();
  SmOverridingManager manager;
  manager.OnInitialize(nullptr, nullptr, nullptr, false);
  EXPECT_EQ(g_SmOrder, "");
  EXPECT_FALSE(manager.ConstructObjectLoadedByClassWriter(nullptr, 1, 1, nullptr));
}

TEST(ScriptManagerTest, EngineCallbacksRegisterTheirCommandsOnce) {
  SmDefaultManager manager;
  manager.OnInitialize(nullptr, nullptr, nullptr, false);
  manager.OnInitialize(nullptr, nullptr, nullptr, false);  // a module that connects again
  CEngineConsole* console = CEngineConsole::Instance();
  for (const char* name : {"engine.Net.Services.Inventory.QueryItems", "engine.Replication.DumpReplicatedFields",
                           "engine.Replication.Game_ParallelReplication", "engine.Diagnostics.DisableLogging",
                           "engine.Net.Repl.Compression.Level", "engine.Net.Services.Commerce.ResetPurchases",
                           "engine.Net.Repl.Stats.PlayerIntervalMultiplier",
                           "engine.cbs.diagnostics.PtrDeref_MeasureFrames"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(console->HasCommand(name));
  }
  console->ClearOutput();
  console->PrintHelp();
  const std::vector<std::string> help = console->GetOutput();
  EXPECT_EQ(std::count(help.begin(), help.end(), "  engine.Diagnostics.EnableLogging |"), 1);
  EXPECT_TRUE(console->ExecuteLine("engine.Diagnostics.EnableLogging"));
}

CRTTI* SmForceUsageDescriptor() {
  static CRTTI cls("SmForceUsageType", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false,
                   8, EMem::MEM_UNKNOWN, false, nullptr);
  return &cls;
}

TEST(ScriptManagerTest, ForceUsageTwiceKeepsTheFlagAndCountsTheAddressTwice) {
  CRTTI cls("SmForceUsage", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false, 8,
            EMem::MEM_UNKNOWN, false, nullptr);
  const std::uintptr_t before = IScriptManager::GetForceUsageSum();
  IScriptManager::RegisterForceUsage(cls);
  IScriptManager::RegisterForceUsage(cls);
  EXPECT_TRUE(cls.IsClassFlag(CLASS_FLAG_FORCE_USAGE));
  EXPECT_EQ(IScriptManager::GetForceUsageSum() - before, 2 * reinterpret_cast<std::uintptr_t>(&cls));
}

TEST(ScriptManagerTest, ForceUsageOfATypeRecordCountsTheRecordAndMarksItsClass) {
  const rtti::RttiFunctionFactory factory(&SmForceUsageDescriptor);
  rtti::Type type("SmForceUsageType", factory);
  ASSERT_NE(type.GetInfo(), nullptr);
  const std::uintptr_t before = IScriptManager::GetForceUsageSum();
  IScriptManager::RegisterForceUsage(type);
  EXPECT_TRUE(type.GetInfo()->IsClassFlag(CLASS_FLAG_FORCE_USAGE));
  EXPECT_EQ(IScriptManager::GetForceUsageSum() - before, reinterpret_cast<std::uintptr_t>(&type));
}

}  // namespace
