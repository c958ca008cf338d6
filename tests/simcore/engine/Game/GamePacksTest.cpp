#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "rendercore/Material/MatMgr.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Face/FacialExpressionManager.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/GamePackCommands.h"
#include "simcore/engine/Gui/CUIFontManager.h"
#include "simcore/engine/Levels/CLevel.h"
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

namespace {

// A pack reader for the tests: packs whose file names contain one of the listed parts
// open; "common_anims" brings a streaming cache.
std::vector<std::string> g_PacksReadable;
std::vector<std::string> g_PacksOpened;
int PacksTestOpener(const char* file, int, bool& streamingCache) {
  const std::string name = file;
  for (const std::string& part : g_PacksReadable) {
    if (name.find(part) == std::string::npos) continue;
    g_PacksOpened.push_back(name);
    streamingCache = name.find("common_anims_pc") != std::string::npos;
    return 0;
  }
  return -1;
}

CUIFontManager::ETextureState PacksTestTextureLoader(const char*) { return CUIFontManager::ETextureState::Loaded; }

// A game with its runtime and the test pack reader; what it changes process-wide it puts back.
class GamePacksLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_PacksReadable.clear();
    g_PacksOpened.clear();
    CResourceLoadingRuntime::SetPackOpener(&PacksTestOpener);
    m_Game.CreateResourceLoadingRuntime();
  }
  void TearDown() override {
    m_Game.UnloadAnimAssets();
    m_Game.DestroyResourceLoadingRuntime();
    CResourceLoadingRuntime::SetPackOpener(nullptr);
    CUIFontManager::Instance().RemoveAllFonts();
    CUIFontManager::Instance().SetTextureLoader(nullptr);
  }
  CGame m_Game{nullptr};
};

TEST_F(GamePacksLoadTest, StaticAnimationSetLoadsOnTheNullRendererAndFreesAgain) {
  g_PacksReadable = {"anims"};
  m_Game.LoadAnimAssets();
  // The null renderer asks for no streamed animations: the static set, then the player's.
  const std::vector<std::string> want = {fs::full_path("common_anims_pc.rpack"),
                                         fs::full_path("player_anims_static_pc.rpack"),
                                         fs::full_path("player_anims_pc.rpack")};
  EXPECT_EQ(g_PacksOpened, want);
  EXPECT_TRUE(Anim::CAnimFileManager::GetInstance().IsFilesystemInitialized());
  EXPECT_NE(FacialExpressionManager::Get(), nullptr);
  EXPECT_EQ(m_Game.GetResourceLoadingRuntime()->GetLoadedPackCount(), 3u);

  m_Game.UnloadAnimAssets();
  EXPECT_EQ(FacialExpressionManager::Get(), nullptr);
  EXPECT_FALSE(m_Game.IsAnyRPackLoaded());
}

TEST_F(GamePacksLoadTest, OnePackIsEnoughAndItsStreamingCacheIsPopulated) {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  anims.AddStreamingCachePopulatingList("biter");
  const int populated = anims.GetPopulatedCount();
  g_PacksReadable = {"common_anims_pc"};
  m_Game.LoadAnimAssets();
  EXPECT_EQ(anims.GetStreamingCacheLimit(), 95420416u);
  EXPECT_EQ(anims.GetPopulatedCount(), populated + 1);
  EXPECT_EQ(anims.GetPopulatingList(), -1);  // stopped after the forced population
}

TEST_F(GamePacksLoadTest, PackLoadRebindsFontsAndFreeReleasesPackTextures) {
  CUIFontManager& fonts = CUIFontManager::Instance();
  fonts.SetTextureLoader(&PacksTestTextureLoader);
  using S = CUIFontManager::ETextureState;
  fonts.AddFont("title", "fonts/title", S::Placeholder, true);
  fonts.AddFont("body", "fonts/body", S::Loaded, false);
  fonts.AddFont("hud", "fonts/hud", S::Unknown, false);
  g_PacksReadable = {"menu_pc"};
  ASSERT_TRUE(m_Game.LoadRPack(fs::full_path("menu_pc.rpack").c_str(), true, false));
  EXPECT_EQ(fonts.GetTextureState("title"), S::Loaded);
  EXPECT_EQ(fonts.GetTextureState("hud"), S::Loaded);
  EXPECT_TRUE(m_Game.IsAnyRPackLoaded());

  // Freeing releases the pack's font textures, then rebinds them by name.
  fonts.SetTextureLoader(nullptr);
  m_Game.FreeRPack(fs::full_path("menu_pc.rpack").c_str());
  EXPECT_EQ(fonts.GetTextureState("title"), S::Missing);
  EXPECT_EQ(fonts.GetTextureState("body"), S::Loaded);
  EXPECT_FALSE(m_Game.IsAnyRPackLoaded());
}

TEST_F(GamePacksLoadTest, KeepResourcesPushesTheAnimationStateOnceAndTellsLevels) {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  const int depth = anims.GetKeepAllResourcesDepth();
  CLevel level;
  m_Game.AddLevel(&level);
  EXPECT_EQ(m_Game.KeepResources(1), 0);
  EXPECT_EQ(m_Game.KeepResources(1), 1);
  EXPECT_EQ(anims.GetKeepAllResourcesDepth(), depth + 1);
  EXPECT_FALSE(MatMgr::IsDeletingWhenReleased());
  EXPECT_FALSE(level.IsKeepingResources());
  m_Game.KeepResources(3);
  EXPECT_EQ(anims.GetKeepAllResourcesDepth(), depth + 1);
  EXPECT_TRUE(level.IsKeepingResources());
  m_Game.KeepResources(0);
  EXPECT_EQ(anims.GetKeepAllResourcesDepth(), depth);
  EXPECT_TRUE(MatMgr::IsDeletingWhenReleased());
  EXPECT_FALSE(level.IsKeepingResources());
  m_Game.RemoveLevel(&level);
}

}  // namespace
