#include "simcore/engine/Game/IScriptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"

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

}  // namespace
