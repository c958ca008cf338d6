// The sample game-script module: one game class and the module's script manager. The host
// connects it through its two entry points; the class registers with the engine's class
// registry when the module loads, and the factory pairs it with the engine's game object.
#include "host/game/GameModule.h"

#include <cstdio>

#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace sample {

// Counts logic ticks and asks to end the game after the number the host set (0: never;
// the host ends it).
class SampleGame : public IGame {
  QE_RTTI_DECLARE_CLASS(SampleGame)

 public:
  void OnFrame() override {
    ++m_Ticks;
    if (s_TicksToRun > 0 && m_Ticks == s_TicksToRun) ExitGame();
  }
  void OnFirstLogicFrame() override {
    std::printf("game: first logic frame\n");
    // The demo world: one level file in the mounted data folder.
    CLevel* level = LoadModule(s_ModuleName, nullptr, nullptr);
    std::printf("game: module '%s' %s\n", s_ModuleName, level ? "loaded" : "not loaded");
  }

  static constexpr const char* s_ModuleName = "levels/demo";

  static inline int s_TicksToRun = 3;
  int m_Ticks = 0;
};

class SampleScriptManager : public IScriptManager {
 public:
  void OnInitialize(ITools* tools, IFactory* factory, CRTTIManager* registry, bool loadForEditor) override {
    // Keeps the game class (and its reflection data) although only the host names it.
    IScriptManager::RegisterForceUsage(SampleGame::typeinfo());
    IScriptManager::OnInitialize(tools, factory, registry, loadForEditor);
  }
  void* GetCodeModule() const override { return nullptr; }
};

// Lives as long as the module: the engine runs the shutdown entry before the manager's
// OnShutdown, so the entry must not free it.
SampleScriptManager g_SampleManager;

}  // namespace sample

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<sample::SampleGame>, sample::SampleGame, IGame::GetSTTI(), CLASS_ID_AUTO,
                           false, false, true, static_cast<EMem::TYPE>(93))

void sample::SampleGame::RegisterSTTI(CRTTI*) {}

extern "C" {

IScriptManager* InitializeGameScriptDLL() { return &sample::g_SampleManager; }

void ShutdownGameScriptDLL() { std::printf("game: module shut down\n"); }

void SampleGameSetTicksToRun(int ticks) { sample::SampleGame::s_TicksToRun = ticks < 0 ? 0 : ticks; }

const char* SampleGameClassName() { return "sample::SampleGame"; }
}
