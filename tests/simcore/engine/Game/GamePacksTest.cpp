#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "simcore/engine/Game/CGame.h"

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

}  // namespace
