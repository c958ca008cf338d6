#include "simcore/engine/Game/MountHelper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "simcore/engine/Game/AuthenticateData.h"
#include "simcore/engine/Game/CGame.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

// Records the mounts instead of making them.
class RecordingMountHelper : public Mount::CMountHelperSteam {
 public:
  using CMountHelperSteam::CMountHelperSteam;
  bool MountCallback(std::uint32_t, std::uint32_t, const fs::mount_path_ex& path, std::uint32_t flags) override {
    m_Mounted.push_back(path.full_path() + "|" + std::to_string(flags));
    return true;
  }
  std::vector<std::string> m_Mounted;
};

fs::mount_setup TwoDataPathsOfType2() {
  fs::mount_setup setup;
  setup.m_Data[2].push_back({"/root1", "game", 0});
  setup.m_Data[2].push_back({"/root2", "", 1});
  setup.m_Data[2].push_back({"", "", 0});  // skipped: nothing to mount
  return setup;
}

TEST(MountHelper, NumberedPacksOfEveryDataPath) {
  RecordingMountHelper helper(TwoDataPathsOfType2());
  EXPECT_TRUE(helper.MountContent(4, 4, "", 0, false));
  ASSERT_EQ(helper.m_Mounted.size(), 16u);
  EXPECT_EQ(helper.m_Mounted[0], "/root1/game/data0.pak|0");
  EXPECT_EQ(helper.m_Mounted[7], "/root1/game/data7.pak|0");
  EXPECT_EQ(helper.m_Mounted[8], "/root2/data0.pak|0");
}

TEST(MountHelper, ExtraPackFollowsAndFolderFlagBitAddsEight) {
  fs::mount_setup setup = TwoDataPathsOfType2();
  RecordingMountHelper helper(setup);
  EXPECT_TRUE(helper.MountContent(4, 2 | 8, "", 0, false));
  const std::vector<std::string> want = {"/root1/game/data|0", "/root2/data|8", "/root1/game/dataqx.mpak|0",
                                         "/root2/dataqx.mpak|0"};
  EXPECT_EQ(helper.m_Mounted, want);
}

TEST(MountHelper, ContainerOneAllowsNoLanguages) {
  fs::mount_setup setup;
  setup.m_Localization[0].push_back({"/loc", "", 0});
  RecordingMountHelper helper(setup);
  EXPECT_TRUE(helper.MountContent(1, 32, "en", 0, false));
  EXPECT_TRUE(helper.m_Mounted.empty());
}

TEST(MountHelper, ReverseWalksContainersDescending) {
  fs::mount_setup setup;
  setup.m_Data[1].push_back({"/two", "", 0});
  setup.m_Data[2].push_back({"/four", "", 0});
  RecordingMountHelper helper(setup);
  helper.MountContent(2 | 4, 2, "", 0, true);
  const std::vector<std::string> want = {"/four/data|0", "/two/data|0"};
  EXPECT_EQ(helper.m_Mounted, want);
}

TEST(MountHelper, EmptyLanguageIsNeverPresent) {
  Mount::CMountHelperSteam helper{fs::mount_setup{}};
  EXPECT_FALSE(helper.IsSpeechPresent(""));
  EXPECT_FALSE(helper.IsLanguagePresent(""));
  EXPECT_FALSE(helper.IsSpeechPresent(nullptr));
}

TEST(MountHelper, AssetsPathTable) {
  fs::mount_setup setup;
  setup.m_Apps.push_back({2, "engine", "", "enginefolder", "/e"});
  setup.m_Apps.push_back({2, "game", "main", "gamefolder", "/g"});
  struct Case {
    const char* name;
    const char* lang;
    const char* sub;
    const char* folder;
    const char* want;
  };
  constexpr Case kCases[] = {
      {"plain", "", "", "", "gamefolder/game/main/pc/assets"},
      {"language", "de", "", "", "gamefolder/game/main/pc/assets_lang/de"},
      {"sub_folder", nullptr, "textures", "", "gamefolder/game/main/pc/assets/textures"},
      {"given_folder", "", "", "other", "other/game/main/pc/assets"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Mount::GetAssetsPath(setup, "pc", c.lang, c.sub, c.folder), c.want);
  }
}

// The real mount: a file of the game's data folder is found by its plain name.
TEST(MountHelper, FileInMountedFolderIsFound) {
  const stdfs::path root = stdfs::temp_directory_path() / ("qe_mount_" + std::to_string(getpid()));
  stdfs::remove_all(root);
  stdfs::create_directories(root / "data");
  std::ofstream(root / "data" / "mounted_probe.txt") << "found";
  stdfs::create_directories(root / "speech_de" / "data");
  fs::mount_setup setup;
  setup.m_Data[1].push_back({root.string(), "", 0});
  setup.m_Localization[2].push_back({root.string(), "", 0});
  Mount::IMountHelper* helper = Mount::CreateMountHelper(setup);
  ASSERT_NE(helper, nullptr);
  EXPECT_FALSE(fs::exists("mounted_probe.txt"));
  EXPECT_TRUE(helper->MountContent(2, 2, "", 0, false));
  std::string text;
  EXPECT_TRUE(fs::load_text_file("mounted_probe.txt", text));
  EXPECT_EQ(text, "found");
  EXPECT_TRUE(helper->IsSpeechPresent("de"));
  EXPECT_FALSE(helper->IsSpeechPresent("fr"));
  EXPECT_TRUE(helper->UnmountContent(2, 2, ""));
  EXPECT_FALSE(fs::exists("mounted_probe.txt"));
  Mount::DestroyMountHelper(helper);
  Mount::DestroyMountHelper(nullptr);
  stdfs::remove_all(root);
}

// The DLC check looks in the helper's own data locations; DLC files have no shipped values,
// so a present pack is reported, never trusted.
TEST(MountHelper, DlcCheckMeasuresTheHelpersDataLocations) {
  const stdfs::path root = stdfs::temp_directory_path() / ("qe_mount_dlc_" + std::to_string(getpid()));
  stdfs::remove_all(root);
  stdfs::create_directories(root / "data" / "dlc1");
  std::ofstream(root / "data" / "dlc1" / "data1.pak") << "dlc";
  fs::mount_setup setup;
  setup.m_Data[2].push_back({root.string(), "data", 0});
  Mount::IMountHelper* helper = Mount::CreateMountHelper(setup);
  ASSERT_NE(helper, nullptr);
  AuthenticateData::Results results;
  {
    qe::test::ExpectLog warnings(core::logger::MessageSeverity::Warning, 1);
    EXPECT_FALSE(helper->AuthenticateDlcData(results, {"DLC1"}));
  }
  ASSERT_EQ(results.GetFilesCnt(), 3u);
  EXPECT_EQ(results.GetFile(1)->m_Name, "dlc1/data1.pak");
  EXPECT_TRUE(results.GetFile(1)->m_Actual.GetExists());
  EXPECT_FALSE(results.GetFile(0)->m_Actual.GetExists());
  EXPECT_TRUE(results.AllowToLaunchGame());
  Mount::DestroyMountHelper(helper);
  stdfs::remove_all(root);
}

std::vector<char> SamplePackBytes() {
  std::ifstream in(qe::test::TestDataPath("platform/basekit/fs/data/Sample.pak"), std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::mount_setup GameEntrySetup() {
  fs::mount_setup setup;
  setup.m_GameEntry.m_Name = "q";
  setup.m_GameEntry.m_Path = "/games/q/bin/game";
  return setup;
}

TEST(MountHelper, MemoryPackFilesAreListedFoundAndLostOnUnmount) {
  qe::test::ScopedWorkDir dir("mount_memory_pack");
  const std::vector<char> bytes = SamplePackBytes();
  ASSERT_FALSE(bytes.empty());
  Mount::IMountHelper* helper = Mount::CreateMountHelper(GameEntrySetup());
  ASSERT_NE(helper, nullptr);
  std::vector<std::string> files = {"stale"};
  ASSERT_TRUE(helper->MountMemoryPack("extra", bytes.data(), bytes.size(), &files));
  const std::vector<std::string> want = {"Rock.txt", "readme.txt", "leaf.scr", "top.scr", "zero.txt"};
  EXPECT_EQ(files, want);

  fs::mount_path_ex path;
  ASSERT_TRUE(Mount::GetMemoryPackMountPath(GameEntrySetup(), "extra", path));
  EXPECT_EQ(path.m_MountPoint, "/games/q/bin");
  const std::string readme = path.full_path() + "/readme.txt";
  std::string text;
  EXPECT_TRUE(fs::load_text_file(readme, text));
  EXPECT_EQ(text, "stored text");

  // Mounted once: the same name again is refused and leaves the list alone.
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(helper->MountMemoryPack("extra", bytes.data(), bytes.size(), &files));
  }
  EXPECT_EQ(files, want);

  EXPECT_TRUE(helper->UnmountMemoryPack("extra"));
  EXPECT_FALSE(fs::exists(readme));
  EXPECT_FALSE(helper->UnmountMemoryPack("extra"));
  Mount::DestroyMountHelper(helper);
}

TEST(MountHelper, MemoryPackBadInputFailsAndKeepsTheList) {
  qe::test::ScopedWorkDir dir("mount_memory_pack_bad");
  const std::vector<char> bytes = SamplePackBytes();
  const std::vector<char> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  Mount::CMountHelperSteam helper(GameEntrySetup());
  struct Case {
    const char* label;
    const char* name;
    const std::vector<char>* data;
  };
  const Case cases[] = {{"no_name", nullptr, &bytes},
                        {"empty_name", "", &bytes},
                        {"name_climbs_out", "../../escape", &bytes},
                        {"absolute_name", "/tmp/pack", &bytes},
                        {"truncated_pack", "cut", &truncated}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> files = {"kept"};
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(helper.MountMemoryPack(c.name, c.data->data(), c.data->size(), &files));
    EXPECT_EQ(files, std::vector<std::string>{"kept"});
  }
  EXPECT_TRUE(fs::get_mounts().empty());
}

// Packed contents are pack files mounted like folders: their files answer plain names.
TEST(MountHelper, NumberedPackFileIsMounted) {
  qe::test::ScopedWorkDir dir("mount_pack_file");
  stdfs::create_directories("install");
  stdfs::copy_file(qe::test::TestDataPath("platform/basekit/fs/data/Sample.pak"), "install/data3.pak");
  fs::mount_setup setup;
  setup.m_Data[2].push_back({stdfs::absolute("install").string(), "", 0});
  Mount::CMountHelperSteam helper(setup);
  // data0..2 and 4..7 do not exist: no error, only no mount.
  EXPECT_FALSE(helper.MountContent(4, 4, "", 0, false));
  std::string text;
  EXPECT_TRUE(fs::load_text_file("scripts/top.scr", text));
  EXPECT_EQ(text, "top");
  EXPECT_FALSE(helper.UnmountContent(4, 4, ""));
  EXPECT_FALSE(fs::exists("scripts/top.scr"));
}

TEST(GameRootDirectory, TrailingSeparatorDroppedAndSetOnce) {
  CGame game(nullptr);
  EXPECT_STREQ(game.GetRootDirectory(), "");
  EXPECT_FALSE(game.SetRootDirectory(nullptr));
  EXPECT_TRUE(game.SetRootDirectory("/games/q/"));
  EXPECT_STREQ(game.GetRootDirectory(), "/games/q");
  EXPECT_FALSE(game.SetRootDirectory("/other"));
  EXPECT_STREQ(game.GetRootDirectory(), "/games/q");
}

}  // namespace
