#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/GamePackCommands.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
#include "tests/support/ExpectLog.h"

namespace {

TEST(GamePacks, FileNamesAreLowerCasedWithTheirSuffix) {
  EXPECT_EQ(CGame::PackFileName("Common_Textures", 0), fs::full_path("common_textures_pc.rpack"));
  EXPECT_EQ(CGame::PackFileName("Player_Anims", 1), fs::full_path("player_anims.rpack"));
}

TEST(GamePacks, LoadFlagsTable) {
  struct Case {
    const char* name;
    bool x, y;
    int kind;
    std::uint32_t want;
  };
  constexpr Case kCases[] = {{"common", false, true, 0, 128},  {"patch", false, true, 2, 0x880},
                             {"x_y", true, true, 0, 0},        {"x_only", true, false, 1, 256 + 0x200},
                             {"neither", false, false, 0, 384}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CGame::PackLoadFlags(c.x, c.y, c.kind), c.want);
  }
}

TEST(GamePacks, CommonPacksInOrder) {
  const std::vector<std::string> plain = CGame::CommonPackNames(false, false);
  ASSERT_EQ(plain.size(), 8u);
  EXPECT_EQ(plain.front(), "common_textures");
  EXPECT_EQ(plain[5], "common_cod_1");
  EXPECT_EQ(plain.back(), "common_meshes");
  EXPECT_EQ(CGame::CommonPackNames(true, false).back(), "common_prefabs");
  EXPECT_EQ(CGame::CommonPackNames(true, true).back(), "common_ugc");
}

TEST(GamePacks, NoPackLoadsAndTheEditorRefuses) {
  CGame game(nullptr);
  EXPECT_FALSE(game.LoadRPack("anything_pc.rpack", true, false));
  EXPECT_FALSE(game.IsAnyRPackLoaded());
  game.FreeRPack("never_loaded_pc.rpack");  // harmless
  CGame editor(nullptr);
  editor.InitializeEditor(nullptr, nullptr, nullptr);
  EXPECT_FALSE(editor.LoadRPack("anything_pc.rpack", true, false));
}

TEST(GamePacks, KeepResourcesAnswersThePreviousMode) {
  CGame game(nullptr);
  EXPECT_EQ(game.KeepResources(1), 0);
  EXPECT_EQ(game.KeepResources(1), 1);
  EXPECT_EQ(game.KeepResources(3), 1);
  EXPECT_EQ(game.KeepResourcesDefault(), 3);
  EXPECT_EQ(game.GetKeepResources(), 0);
}

// Owns a game with its runtime, and destroys the runtime at the end.
struct GameWithRuntime {
  GameWithRuntime() : m_Game(nullptr) { m_Game.CreateResourceLoadingRuntime(); }
  ~GameWithRuntime() { m_Game.DestroyResourceLoadingRuntime(); }
  CGame m_Game;
};

TEST(GamePacks, RuntimeIsMadeOnceAndPacksReportNotLoaded) {
  GameWithRuntime g;
  CResourceLoadingRuntime* runtime = g.m_Game.GetResourceLoadingRuntime();
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(g.m_Game.CreateResourceLoadingRuntime(), runtime);
  EXPECT_FALSE(g.m_Game.LoadRPack("anything_pc.rpack", true, true));
  EXPECT_FALSE(g.m_Game.LoadDynamicPatchRpack("patch_1"));
  g.m_Game.LoadCommonPacks();
  EXPECT_TRUE(g.m_Game.GetLoadedPacks().empty());
  EXPECT_FALSE(g.m_Game.IsAnyRPackLoaded());
  g.m_Game.UnloadDynamicPatchRpack("patch_1");  // not loaded: harmless
  g.m_Game.DestroyResourceLoadingRuntime();
  EXPECT_EQ(g.m_Game.GetResourceLoadingRuntime(), nullptr);
  g.m_Game.DestroyResourceLoadingRuntime();  // twice is harmless
}

TEST(GamePacks, WithoutRuntimePackRequestsFailQuietly) {
  CGame game(nullptr);
  qe::test::ExpectLog warnings(core::logger::MessageSeverity::Warning, 1);
  EXPECT_FALSE(game.LoadRPack("anything_pc.rpack", false, false));
  EXPECT_FALSE(game.LoadDynamicPatchRpack("patch_1"));
  game.UnloadDynamicPatchRpack("patch_1");
  game.FreeRPack("anything_pc.rpack");
}

TEST(GamePacks, KeepResourcesTellsTheRuntimeBitOne) {
  GameWithRuntime g;
  CResourceLoadingRuntime* runtime = g.m_Game.GetResourceLoadingRuntime();
  g.m_Game.KeepResources(1);
  EXPECT_FALSE(runtime->IsKeepingResources());
  g.m_Game.KeepResources(2);
  EXPECT_TRUE(runtime->IsKeepingResources());
  EXPECT_EQ(g.m_Game.KeepResources(0), 2);
  EXPECT_FALSE(runtime->IsKeepingResources());
}

TEST(GamePacks, NoAnimationPackIsFatalAndUnloadingIsHarmless) {
  GameWithRuntime g;
  {
    qe::test::FatalThrows fatal;
    EXPECT_THROW(g.m_Game.LoadAnimAssets(), qe::test::FatalError);
  }
  g.m_Game.UnloadAnimAssets();  // asks for all five packs; none is loaded
  EXPECT_FALSE(g.m_Game.IsAnyRPackLoaded());
}

TEST(GamePacks, KeepResourcesCommandSetsOneOrZero) {
  CGame game(nullptr);
  CEngineConsole* console = CEngineConsole::Instance();
  ASSERT_TRUE(gamepacks::RegisterCommands(*console, &game));
  struct Case {
    const char* line;
    std::int32_t want;
  };
  constexpr Case kCases[] = {{"KeepResources 5", 1}, {"KeepResources 0", 0}, {"KeepResources -1", 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(console->ExecuteLine(c.line));
    EXPECT_EQ(game.GetKeepResources(), c.want);
  }
  gamepacks::UnregisterCommands(*console);
}

}  // namespace
