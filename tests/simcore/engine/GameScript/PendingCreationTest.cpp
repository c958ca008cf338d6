#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

std::vector<std::string> g_PendingTrace;

class PendingProbe : public IGSObject {
 public:
  explicit PendingProbe(const char* name) : m_Name(name) {}
  void OnPreCreate(IGSObject*) override { g_PendingTrace.push_back(m_Name + ".pre"); }
  void OnCreate(IGSObject*) override { g_PendingTrace.push_back(m_Name + ".create"); }
  void OnPostCreate() override { g_PendingTrace.push_back(m_Name + ".post"); }
  std::string m_Name;
};

struct PendingPair {
  explicit PendingPair(const char* name) : script(new PendingProbe(name)), engine(new CGSObject(script.get())) {}
  ~PendingPair() { engine->SetLevel(nullptr, false); }
  std::unique_ptr<PendingProbe> script;
  std::unique_ptr<CGSObject> engine;
};

// Deferred creation as during a level load: a factory with its deferred flag and a game.
class PendingCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_PendingTrace.clear();
    m_Factory = new CFactoryBind();
    m_Factory->SetDeferredCreation(true);
  }
  void TearDown() override { delete m_Factory; }

  CFactoryBind* m_Factory = nullptr;
  CGame m_Game{nullptr};
  CLevel m_Level;
};

TEST_F(PendingCreationTest, CreationWaitsForTheLoadThenRunsInOrder) {
  PendingPair a("a"), b("b");
  a.engine->SetLevel(&m_Level, false);
  b.engine->SetLevel(&m_Level, false);
  a.engine->InitObject(nullptr);
  b.engine->InitObject(nullptr);
  EXPECT_EQ(g_PendingTrace, (std::vector<std::string>{"a.pre", "b.pre"}));
  EXPECT_TRUE(a.engine->IsCreating());
  EXPECT_EQ(m_Level.GetPendingCreationCount(1), 2u);
  EXPECT_EQ(m_Level.GetPendingCreationCount(0), 0u);

  m_Level.RunPendingCreations(1);
  EXPECT_EQ(g_PendingTrace, (std::vector<std::string>{"a.pre", "b.pre", "a.create", "a.post", "b.create", "b.post"}));
  EXPECT_TRUE(b.engine->IsCreated());
  EXPECT_EQ(m_Level.GetPendingCreationCount(1), 0u);
}

TEST_F(PendingCreationTest, ObjectsMadeWhileAModuleLoadsGoToTheFirstList) {
  PendingPair a("a");
  a.engine->SetLevel(&m_Level, false);
  m_Game.SetLoadingModule(true);
  a.engine->InitObject(nullptr);
  m_Game.SetLoadingModule(false);
  EXPECT_EQ(m_Level.GetPendingCreationCount(0), 1u);
  EXPECT_EQ(m_Level.GetPendingCreationCount(1), 0u);
}

TEST_F(PendingCreationTest, LevelLessObjectGetsNoCreationCalls) {
  PendingPair a("a");
  a.engine->InitObject(nullptr);
  EXPECT_EQ(g_PendingTrace, (std::vector<std::string>{"a.pre"}));
  EXPECT_EQ(m_Level.GetPendingCreationCount(0) + m_Level.GetPendingCreationCount(1), 0u);
}

// An object destroyed while it waits must leave the list: it may be freed before the load
// delivers the calls.
TEST_F(PendingCreationTest, DestroyedPendingObjectIsForgotten) {
  PendingPair a("a"), b("b");
  a.engine->SetLevel(&m_Level, false);
  b.engine->SetLevel(&m_Level, false);
  a.engine->InitObject(nullptr);
  b.engine->InitObject(nullptr);
  a.engine->DestroyObject();
  EXPECT_EQ(m_Level.GetPendingCreationCount(1), 1u);
  m_Level.RunPendingCreations(1);
  EXPECT_EQ(g_PendingTrace, (std::vector<std::string>{"a.pre", "b.pre", "b.create", "b.post"}));
}

}  // namespace
