// The level drives the component systems of its world: frame kinds in its frame, the sync
// kind at its frame end, with the logic thread context.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Light/CoEnviroContextSystem.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/Level.h"

namespace {

constexpr cbs::WorldIndex kFrameWorld = 29;

struct FrameLog {
  std::vector<cbs::Call::TYPE> m_Kinds;
  std::vector<std::uint32_t> m_Contexts;
};

void FrameRecord(void* object, cbs::WorldIndex world, cbs::Call::TYPE kind) {
  auto* log = static_cast<FrameLog*>(object);
  if (world != kFrameWorld) return;
  log->m_Kinds.push_back(kind);
  log->m_Contexts.push_back(g_ThreadContextManager.GetThreadContext());
}

// System calls of every kind, registered on a system that serves no other test in this binary.
class LevelFrameCalls : public ::testing::Test {
 public:
  void SetUp() override {
    for (cbs::Call::TYPE kind : kKinds) Calls().AddSystemCall(kFrameWorld, &System(), &m_Log, &FrameRecord, kind);
  }
  void TearDown() override {
    for (cbs::Call::TYPE kind : kKinds) Calls().RemoveSystemCall(kFrameWorld, &System(), &m_Log, &FrameRecord, kind);
  }
  static cbs::CSystemBase& System() { return CoEnviroContext::GetSystemInstance(); }
  static cbs::CSystemCallManager& Calls() { return CoEnviroContext::GetSystemInstance().GetSystemCallManager(); }

  static constexpr cbs::Call::TYPE kKinds[] = {cbs::Call::OnFrame, cbs::Call::OnFrameEditor, cbs::Call::OnPostUpdate,
                                               cbs::Call::OnPostUpdateEditor, cbs::Call::OnSync};
  FrameLog m_Log;
};

TEST_F(LevelFrameCalls, GameFrameCallsFrameThenPostUpdateAndTheFrameEndSyncs) {
  CLevel level;
  level.SetWorldIndex(kFrameWorld);
  level.UpdateFrame();
  EXPECT_EQ(m_Log.m_Kinds, (std::vector<cbs::Call::TYPE>{cbs::Call::OnFrame, cbs::Call::OnPostUpdate}));

  m_Log.m_Kinds.clear();
  m_Log.m_Contexts.clear();
  const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(3);
  level.PostUpdateFrame();
  const std::uint32_t after = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(saved);
  EXPECT_EQ(m_Log.m_Kinds, (std::vector<cbs::Call::TYPE>{cbs::Call::OnSync}));
  EXPECT_EQ(m_Log.m_Contexts, (std::vector<std::uint32_t>{0u}));
  EXPECT_EQ(after, 3u) << "context restored";
}

TEST_F(LevelFrameCalls, EditorFrameCallsTheEditorKinds) {
  CLevel level;
  level.SetWorldIndex(kFrameWorld);
  level.SetEditorUpdate(true);
  level.UpdateFrame();
  EXPECT_EQ(m_Log.m_Kinds, (std::vector<cbs::Call::TYPE>{cbs::Call::OnFrameEditor, cbs::Call::OnPostUpdateEditor}));
}

TEST_F(LevelFrameCalls, NoCallsWithoutAWorldOrWhileNotSimulating) {
  CLevel noWorld;  // world index -1 until the game assigns one
  noWorld.UpdateFrame();
  noWorld.PostUpdateFrame();
  CLevel paused;
  paused.SetWorldIndex(kFrameWorld);
  paused.SetSimulate(false);
  paused.UpdateFrame();
  EXPECT_TRUE(m_Log.m_Kinds.empty());
}

TEST(LevelCreation, CreatingTheScriptLevelCreatesItsWorldForEverySystem) {
  constexpr cbs::WorldIndex kWorld = 30;
  CLevel engine;
  engine.SetWorldIndex(kWorld);
  Level script;
  script.SetEngineObject(&engine);
  ASSERT_EQ(CoEnviroContext::GetWorldDataInstance(kWorld), nullptr);
  script.OnCreate(nullptr);
  EXPECT_NE(CoEnviroContext::GetWorldDataInstance(kWorld), nullptr);
  CoEnviroContext::GetSystemInstance().WorldDestroyed(kWorld);
  script.OnCreateEditor(nullptr);
  EXPECT_NE(CoEnviroContext::GetWorldDataInstance(kWorld), nullptr);
  cbs::GetComponentsPool().NotifyWorldDestroyed(kWorld);
  script.SetEngineObject(nullptr);

  Level withoutEngine;
  withoutEngine.OnCreate(nullptr);  // nothing to tell
}

}  // namespace
