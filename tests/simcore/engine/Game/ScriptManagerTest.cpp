#include "simcore/engine/Game/IScriptManager.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
