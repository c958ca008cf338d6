#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/kvl/string.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;
using core::logger::MessageSeverity;

// Two mounted data folders in a fresh temporary folder; unmounted again afterwards.
class MountedFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = stdfs::temp_directory_path() /
             ("qe_fs_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    stdfs::remove_all(m_Root);
    Write("first/Textures/Rock.TXT", "first rock");
    Write("first/shared.txt", "from first");
    Write("second/textures/rock.txt", "second rock");
    Write("second/shared.txt", "from second");
    Write("second/only/deep/leaf.scr", "leaf");
    Write("second/only/b.scr", "b");
    Write("second/only/A.scr", "a");
    Write("second/only/notes.txt", "n");
    Write("outside.txt", "secret");
    fs::unmount_all();
    ASSERT_TRUE(fs::mount(Path("first")));
    ASSERT_TRUE(fs::mount(Path("second")));
  }
  void TearDown() override {
    fs::unmount_all();
    stdfs::remove_all(m_Root);
  }
  void Write(const std::string& rel, const std::string& text) {
    stdfs::path p = m_Root / rel;
    stdfs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string Path(const std::string& rel) const { return (m_Root / rel).string(); }
  static std::string Load(const std::string& name) {
    std::string text;
    fs::load_text_file(name, text);
    return text;
  }

  stdfs::path m_Root;
};

TEST_F(MountedFolders, MountsAreSearchedInOrder) {
  EXPECT_EQ(Load("shared.txt"), "from first");
  EXPECT_EQ(Load("only/b.scr"), "b");
  ASSERT_TRUE(fs::unmount(Path("first")));
  EXPECT_EQ(Load("shared.txt"), "from second");
  EXPECT_FALSE(fs::unmount(Path("first")));
}

TEST_F(MountedFolders, NamesResolveWithoutCaseAndWithBackslashes) {
  struct Case {
    const char* name;
    const char* want;
  };
  const Case kCases[] = {
      {"Textures/Rock.TXT", "first rock"},
      {"textures/rock.txt", "first rock"},  // first mount wins over the exact spelling in the second
      {"TEXTURES\\ROCK.txt", "first rock"},
      {"Only\\Deep\\LEAF.SCR", "leaf"},
      {"./only//b.scr", "b"},
      {"only/deep/../b.scr", "b"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(fs::exists(c.name));
    EXPECT_EQ(Load(c.name), c.want);
  }
  EXPECT_FALSE(fs::exists("textures/granite.txt"));
  std::string text = "kept";
  EXPECT_FALSE(fs::load_text_file("missing.txt", text));
  EXPECT_TRUE(text.empty());
}

TEST_F(MountedFolders, EngineStringLoadKeepsBytes) {
  kvl::string_base<char> text;
  ASSERT_TRUE(fs::load_text_file(kvl::string_const<char>("only/deep/leaf.scr"), text));
  EXPECT_EQ(std::string(text.text(), text.length()), "leaf");
  EXPECT_FALSE(fs::load_text_file(kvl::string_const<char>("only/none.scr"), text));
  EXPECT_EQ(text.length(), 0u);
}

TEST_F(MountedFolders, NamesThatClimbOutAreRefused) {
  const char* kNames[] = {"../outside.txt", "only/../../outside.txt", "..\\outside.txt", "a/b/../../../x"};
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(fs::exists(name));
  }
  qe::test::ExpectLog expect(MessageSeverity::Error, 3);
  std::string text;
  EXPECT_FALSE(fs::load_text_file("../outside.txt", text));
  EXPECT_FALSE(fs::file("../outside.txt", fs::file::MODE_WRITE).is_open());
  EXPECT_TRUE(fs::full_path("../outside.txt").empty());
  EXPECT_TRUE(stdfs::exists(m_Root / "outside.txt"));
}

TEST_F(MountedFolders, SearchIsSortedAndMatchesWithoutCase) {
  EXPECT_EQ(fs::search("only", "*.SCR", false), (std::vector<std::string>{"only/A.scr", "only/b.scr"}));
  EXPECT_EQ(fs::search("only", "*.scr", true),
            (std::vector<std::string>{"only/A.scr", "only/b.scr", "only/deep/leaf.scr"}));
  EXPECT_EQ(fs::search("ONLY", "?.scr", false), (std::vector<std::string>{"ONLY/A.scr", "ONLY/b.scr"}));
  // The same name in two mounts is listed once.
  EXPECT_EQ(fs::search("", "shared.*", false), (std::vector<std::string>{"shared.txt"}));
  EXPECT_TRUE(fs::search("nowhere", "*", true).empty());
  // Every result opens again through the file system.
  for (const std::string& found : fs::search("", "", true)) EXPECT_TRUE(fs::exists(found)) << found;
}

TEST_F(MountedFolders, FullPathIsAbsoluteAndFindsTheMountedFile) {
  EXPECT_EQ(fs::full_path("TEXTURES/rock.txt"), Path("first/Textures/Rock.TXT"));
  std::string created = fs::full_path("new_file.bin");
  EXPECT_TRUE(stdfs::path(created).is_absolute());
}

TEST_F(MountedFolders, FunctionStyleFilesOpenReadAndClose) {
  fs::SFsFile* f = fs::open("only/notes.txt", fs::file::MODE_READ);
  ASSERT_NE(f, nullptr);
  char c = 0;
  EXPECT_EQ(fs::size(f), 1);
  EXPECT_EQ(fs::read(f, &c, 1), 1u);
  EXPECT_EQ(c, 'n');
  fs::close(f);
  EXPECT_EQ(fs::open("only/absent.txt", fs::file::MODE_READ), nullptr);
  EXPECT_EQ(fs::open("only", fs::file::MODE_READ), nullptr);
  fs::close(nullptr);
}

TEST_F(MountedFolders, WritingReplacesTheResolvedFile) {
  // An existing file is written where it was found, under its own spelling.
  ASSERT_TRUE(fs::save_text_file("ONLY/NOTES.TXT", "rewritten"));
  EXPECT_EQ(Load("only/notes.txt"), "rewritten");
  std::ifstream in(m_Root / "second/only/notes.txt");
  std::string onDisk;
  std::getline(in, onDisk);
  EXPECT_EQ(onDisk, "rewritten");
  ASSERT_TRUE(fs::rem_file("only/notes.txt"));
  EXPECT_FALSE(fs::exists("only/notes.txt"));
  EXPECT_FALSE(fs::rem_file("only/notes.txt"));
}

TEST_F(MountedFolders, ReadOnlyAttributeCanBeCleared) {
  ASSERT_TRUE(fs::set_read_only("only/b.scr", true));
  EXPECT_EQ(stdfs::status(m_Root / "second/only/b.scr").permissions() & stdfs::perms::owner_write,
            stdfs::perms::none);
  ASSERT_TRUE(fs::set_read_only("only/b.scr", false));
  EXPECT_NE(stdfs::status(m_Root / "second/only/b.scr").permissions() & stdfs::perms::owner_write,
            stdfs::perms::none);
}

TEST(FileSystem, MountingAMissingFolderFails) {
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_FALSE(fs::mount("/definitely/not/here/qe"));
}

TEST(FileSystem, FixtureFileLoadsByAbsolutePath) {
  std::string text;
  ASSERT_TRUE(fs::load_text_file(qe::test::TestDataPath("platform/basekit/fs/data/Sample.txt"), text));
  EXPECT_EQ(text, "line one\r\nline two\n");
  // Absolute names are matched without case too.
  EXPECT_TRUE(fs::exists(qe::test::TestDataPath("platform/basekit/fs/data/SAMPLE.TXT")));
}

}  // namespace
