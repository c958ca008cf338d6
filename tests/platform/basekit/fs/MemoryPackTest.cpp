#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;
using core::logger::MessageSeverity;

std::vector<char> PackBytes(const char* name) {
  std::ifstream in(qe::test::TestDataPath(std::string("platform/basekit/fs/data/") + name), std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LoadText(const std::string& name) {
  std::string text;
  fs::load_text_file(name, text);
  return text;
}

// Sample.pak: Textures/Rock.txt (deflated), readme.txt (stored), scripts/deep/leaf.scr,
// scripts/top.scr, an empty folder entry and an empty deflated zero.txt.
class MemoryPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::unmount_all();
    m_Bytes = PackBytes("Sample.pak");
    ASSERT_FALSE(m_Bytes.empty());
    m_Mount = fs::create_unique_data_path(2, 0, "packs/sample");
    ASSERT_FALSE(m_Mount.empty());
  }
  void TearDown() override { fs::unmount_all(); }

  qe::test::ScopedWorkDir m_WorkDir{"memory_pack"};
  std::vector<char> m_Bytes;
  std::string m_Mount;
};

TEST_F(MemoryPackTest, FilesAppearBelowTheMountPathAndGoWithTheUnmount) {
  const std::string rock = m_Mount + "/Textures/Rock.txt";
  EXPECT_FALSE(fs::exists(rock));
  ASSERT_TRUE(fs::mount_memory(m_Mount, m_Bytes.data(), m_Bytes.size(), 260));

  std::string expected;
  for (int i = 0; i < 20; ++i) expected += "rock from the pack ";
  struct Case {
    const char* name;
    std::string path;
    std::string want;
  };
  const Case cases[] = {
      {"deflated", rock, expected},
      {"stored", m_Mount + "/readme.txt", "stored text"},
      {"letter_case_and_backslashes", m_Mount + "\\TEXTURES\\rock.TXT", expected},
      {"relative_to_working_folder", "out/userdata/2_0/packs/sample/scripts/top.scr", "top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(fs::exists(c.path));
    EXPECT_EQ(LoadText(c.path), c.want);
  }
  // Only below the mount path: a pack from memory is no root of relative names.
  EXPECT_FALSE(fs::exists("readme.txt"));

  ASSERT_TRUE(fs::unmount(m_Mount));
  EXPECT_FALSE(fs::exists(rock));
  EXPECT_EQ(LoadText(rock), "");
  EXPECT_FALSE(fs::unmount(m_Mount));
}

TEST_F(MemoryPackTest, OpenedFileReadsSeeksAndPeeksInMemory) {
  ASSERT_TRUE(fs::mount_memory(m_Mount, m_Bytes.data(), m_Bytes.size(), 260));
  fs::file f;
  ASSERT_TRUE(f.open(m_Mount + "/readme.txt", fs::file::MODE_READ));
  EXPECT_EQ(f.length(), 11);
  char head[6] = {};
  EXPECT_EQ(f.read(head, 6), 6u);
  EXPECT_EQ(std::string(head, 6), "stored");
  std::size_t available = 0;
  const std::uint8_t* rest = f.peek(available);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rest), available), " text");
  EXPECT_TRUE(f.seek(-4, fs::ifile::SEEK_FROM_END));
  char tail[8] = {};
  EXPECT_EQ(f.read(tail, 8), 4u);
  EXPECT_EQ(std::string(tail, 4), "text");
  EXPECT_FALSE(f.seek(-1, fs::ifile::SEEK_FROM_START));
  // Read-only: nothing is written into a pack.
  EXPECT_EQ(f.write("x", 1), 0u);

  // The bytes were copied when mounted; an open file keeps its own after the unmount.
  m_Bytes.assign(m_Bytes.size(), 0);
  ASSERT_TRUE(fs::unmount(m_Mount));
  EXPECT_TRUE(f.seek(0, fs::ifile::SEEK_FROM_START));
  EXPECT_EQ(f.read(head, 6), 6u);
  EXPECT_EQ(std::string(head, 6), "stored");

  fs::file empty;
  EXPECT_FALSE(empty.open(m_Mount + "/readme.txt", fs::file::MODE_READ));
}

TEST_F(MemoryPackTest, SearchListsPackedFiles) {
  ASSERT_TRUE(fs::mount_memory(m_Mount, m_Bytes.data(), m_Bytes.size(), 260));
  struct Case {
    const char* name;
    std::string folder;
    const char* pattern;
    bool recursive;
    std::vector<std::string> want;
  };
  const std::string& m = m_Mount;
  const Case cases[] = {
      {"everything", m, "", true,
       {m + "/Textures/Rock.txt", m + "/readme.txt", m + "/scripts/deep/leaf.scr", m + "/scripts/top.scr",
        m + "/zero.txt"}},
      {"top_level_only", m, "*.txt", false, {m + "/readme.txt", m + "/zero.txt"}},
      {"sub_folder_without_case", m + "/SCRIPTS", "*.scr", true,
       {m + "/SCRIPTS/deep/leaf.scr", m + "/SCRIPTS/top.scr"}},
      {"missing_folder", m + "/nothing", "", true, {}},
      {"relative_to_working_folder", "out/userdata/2_0/packs/sample/scripts", "", false,
       {"out/userdata/2_0/packs/sample/scripts/top.scr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::search(c.folder, c.pattern, c.recursive), c.want);
  }
}

TEST_F(MemoryPackTest, EmptyEntryAndFolderEntry) {
  ASSERT_TRUE(fs::mount_memory(m_Mount, m_Bytes.data(), m_Bytes.size(), 260));
  std::string text = "stale";
  EXPECT_TRUE(fs::load_text_file(m_Mount + "/zero.txt", text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(fs::exists(m_Mount + "/empty"));
  EXPECT_TRUE(fs::exists(m_Mount + "/scripts/deep"));
  EXPECT_FALSE(fs::load_text_file(m_Mount + "/scripts", text));
}

TEST_F(MemoryPackTest, BadPackBytesAreRefused) {
  struct Case {
    const char* name;
    std::vector<char> bytes;
  };
  std::vector<char> truncated(m_Bytes.begin(), m_Bytes.end() - 30);
  std::vector<char> noDirectory(m_Bytes.begin(), m_Bytes.begin() + 40);
  std::vector<char> directoryOutside = m_Bytes;
  // The end record's directory offset (at 16 from its start, 22 bytes from the end).
  directoryOutside[directoryOutside.size() - 22 + 16] = static_cast<char>(0x7F);
  std::vector<char> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'a', 'c', 'k', ' ', 'a', 't', ' ',
                            'a', 'l', 'l', ',', ' ', 'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'};
  const Case cases[] = {{"empty", {}},
                        {"truncated", truncated},
                        {"only_a_header", noDirectory},
                        {"directory_outside", directoryOutside},
                        {"plain_text", text}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(fs::mount_memory(m_Mount, c.bytes.data(), c.bytes.size(), 260));
    EXPECT_TRUE(fs::get_mounts().empty());
  }
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_FALSE(fs::mount_memory(m_Mount, nullptr, 10, 260));
}

TEST_F(MemoryPackTest, DamagedEntryFailsToReadOthersStillServe) {
  std::vector<char> damaged = m_Bytes;
  // readme.txt is stored at 72: its local header is 30 bytes, then its 10-byte name.
  damaged[72 + 30 + 10] = 'X';
  ASSERT_TRUE(fs::mount_memory(m_Mount, damaged.data(), damaged.size(), 260));
  std::string text;
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(fs::load_text_file(m_Mount + "/readme.txt", text));
  }
  EXPECT_EQ(text, "");
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    fs::file f;
    EXPECT_FALSE(f.open(m_Mount + "/readme.txt", fs::file::MODE_READ));
  }
  EXPECT_EQ(LoadText(m_Mount + "/scripts/top.scr"), "top");
}

TEST_F(MemoryPackTest, EntriesLeavingThePackAreSkipped) {
  const std::vector<char> hostile = PackBytes("Hostile.pak");
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 2);
    ASSERT_TRUE(fs::mount_memory(m_Mount, hostile.data(), hostile.size(), 260));
  }
  EXPECT_EQ(fs::search(m_Mount, "", true), std::vector<std::string>{m_Mount + "/ok.txt"});
  EXPECT_FALSE(fs::exists(fs::create_unique_data_path(2, 0, "packs/escape.txt")));
}

TEST_F(MemoryPackTest, EntryClaimingTooManyBytesIsSkipped) {
  std::vector<char> bombed = m_Bytes;
  const std::size_t end = bombed.size() - 22;
  const auto u32At = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bombed[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bombed[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bombed[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bombed[at + 3])) << 24;
  };
  // The first directory entry (Textures/Rock.txt, deflated) claims 2 GiB unpacked.
  const std::size_t sizeField = u32At(end + 16) + 24;
  bombed[sizeField + 3] = static_cast<char>(0x7F);
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    ASSERT_TRUE(fs::mount_memory(m_Mount, bombed.data(), bombed.size(), 260));
  }
  EXPECT_FALSE(fs::exists(m_Mount + "/Textures/Rock.txt"));
  EXPECT_EQ(LoadText(m_Mount + "/readme.txt"), "stored text");
}

TEST_F(MemoryPackTest, SecondMountAtTheSamePathIsRefused) {
  ASSERT_TRUE(fs::mount_memory(m_Mount, m_Bytes.data(), m_Bytes.size(), 260));
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_FALSE(fs::mount_memory(m_Mount, m_Bytes.data(), m_Bytes.size(), 260));
  EXPECT_EQ(fs::get_mounts().size(), 1u);
}

TEST_F(MemoryPackTest, PackFileMountServesRelativeNamesInSearchOrder) {
  stdfs::create_directories("folder");
  std::ofstream("folder/readme.txt") << "from the folder";
  const std::string pack = qe::test::TestDataPath("platform/basekit/fs/data/Sample.pak");
  ASSERT_TRUE(fs::mount(pack));
  ASSERT_TRUE(fs::mount("folder"));
  EXPECT_EQ(LoadText("readme.txt"), "stored text");
  EXPECT_EQ(LoadText("textures/rock.txt").substr(0, 4), "rock");
  EXPECT_EQ(fs::search("scripts", "*.scr", false), std::vector<std::string>{"scripts/top.scr"});
  // The pack file itself stays a file; its entries read as files below its path.
  EXPECT_TRUE(fs::exists(pack));
  EXPECT_EQ(LoadText(pack + "/readme.txt"), "stored text");
  ASSERT_TRUE(fs::unmount(pack));
  EXPECT_EQ(LoadText("readme.txt"), "from the folder");
}

TEST(UniqueDataPath, ContainersAndRefusedNames) {
  qe::test::ScopedWorkDir dir("unique_data_path");
  const std::string root = stdfs::current_path().string();
  EXPECT_EQ(fs::create_unique_data_path(2, 1, "maps/a/b.bin"), root + "/out/userdata/2_1/maps/a/b.bin");
  EXPECT_TRUE(stdfs::is_directory(root + "/out/userdata/2_1/maps/a"));
  EXPECT_EQ(fs::create_unique_data_path(0, 0, ""), root + "/out/userdata/0_0");
  EXPECT_EQ(fs::create_unique_data_path(2, 2, "x\\y.txt"), root + "/out/userdata/2_2/x/y.txt");

  struct Case {
    const char* name;
    int app;
    int data;
    const char* rel;
  };
  constexpr Case kRefused[] = {{"climbs_out", 2, 1, "../../etc/passwd"},
                               {"absolute", 2, 1, "/etc/passwd"},
                               {"unknown_app", 4, 1, "a"},
                               {"negative_data", 2, -1, "a"}};
  for (const Case& c : kRefused) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(fs::create_unique_data_path(c.app, c.data, c.rel), "");
  }
}

}  // namespace
