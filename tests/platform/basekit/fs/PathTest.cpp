#include <gtest/gtest.h>

#include <string>

#include "platform/basekit/fs/Detail/PathText.h"
#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/Path.h"

namespace {

using fs::detail::JoinPathText;
using fs::detail::NormalizePathText;
using fs::detail::SplitExtText;
using fs::detail::SplitPathText;
using fs::detail::WildcardMatch;

TEST(PathText, SplitAndSplitExt) {
  struct Case {
    const char* path;
    const char* folder;
    const char* file;
    const char* stem;
    const char* ext;
  };
  const Case kCases[] = {
      {"maps/level.map", "maps", "level.map", "maps/level", "map"},
      {"maps\\sub\\level.map", "maps\\sub", "level.map", "maps\\sub\\level", "map"},
      {"level", "", "level", "level", ""},
      {"a.b/level", "a.b", "level", "a.b/level", ""},
      {"a/.hidden", "a", ".hidden", "a/.hidden", ""},
      {"archive.tar.gz", "", "archive.tar.gz", "archive.tar", "gz"},
      {"/root.txt", "/", "root.txt", "/root", "txt"},
      {"folder/", "folder", "", "folder/", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    auto [folder, file] = SplitPathText(c.path);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(file, c.file);
    auto [stem, ext] = SplitExtText(c.path);
    EXPECT_EQ(stem, c.stem);
    EXPECT_EQ(ext, c.ext);
  }
  EXPECT_EQ(fs::base_path("maps/a.b/level.map"), "maps/a.b/level");
}

TEST(PathText, JoinAvoidsDoubledSeparators) {
  EXPECT_EQ(JoinPathText("a", "b"), "a/b");
  EXPECT_EQ(JoinPathText("a/", "b"), "a/b");
  EXPECT_EQ(JoinPathText("a/", "/b"), "a/b");
  EXPECT_EQ(JoinPathText("", "b"), "b");
  EXPECT_EQ(JoinPathText("a", ""), "a");
}

TEST(PathText, NormalizeFoldsDotsAndRefusesClimbing) {
  struct Case {
    const char* in;
    bool ok;
    const char* out;
  };
  const Case kCases[] = {
      {"a/./b//c", true, "a/b/c"},   {"a\\b\\..\\c", true, "a/c"}, {"../a", false, ""},
      {"a/../../b", false, ""},      {"/../etc", true, "/etc"},    {"", true, ""},
      {"a/b/..", true, "a"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.in);
    std::string out;
    EXPECT_EQ(NormalizePathText(c.in, out), c.ok);
    EXPECT_EQ(out, c.out);
  }
}

TEST(PathText, WildcardsIgnoreCase) {
  EXPECT_TRUE(WildcardMatch("*.ps_bake.bin", "Map01.PS_BAKE.bin"));
  EXPECT_TRUE(WildcardMatch("*", ""));
  EXPECT_TRUE(WildcardMatch("a?c*", "abcdef"));
  EXPECT_FALSE(WildcardMatch("*.bin", "a.bin.txt"));
  EXPECT_FALSE(WildcardMatch("?", ""));
  EXPECT_TRUE(WildcardMatch("**a*b", "xxaYYb"));
}

std::string Text(const kvl::string_word<char>& s) { return std::string(s.text(), s.length()); }

TEST(Path, EngineStringForms) {
  auto [folder, file] = fs::path::split("data\\maps\\level01.map");
  EXPECT_EQ(Text(folder), "data\\maps");
  EXPECT_EQ(Text(file), "level01.map");
  auto [stem, ext] = fs::path::splitext(file);
  EXPECT_EQ(Text(stem), "level01");
  EXPECT_EQ(Text(ext), "map");
  EXPECT_EQ(Text(fs::path::join("Replication", "InitialData", "door.7.init_data")),
            "Replication/InitialData/door.7.init_data");
  EXPECT_EQ(Text(fs::path::replaceext("maps/level01.map", "scr")), "maps/level01.scr");
  EXPECT_EQ(Text(fs::path::replaceext("maps/level01", "scr")), "maps/level01.scr");
}

}  // namespace

TEST(PathFileName, IsWhatFollowsTheLastSeparator) {
  struct Case {
    const char* path;
    const char* want;
  };
  constexpr Case kCases[] = {
      {"data/levels/town.lvl", "town.lvl"},
      {"data\\levels\\town.lvl", "town.lvl"},
      {"town.lvl", "town.lvl"},
      {"data/levels/", ""},
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    const fs::path::temp_path name = GetPathFileName(kvl::string_const<char>(c.path));
    EXPECT_STREQ(name.c_str(), c.want);
  }
}

TEST(PathNormalizeFast, OptionsTable) {
  struct Case {
    const char* in;
    bool lower;
    bool slashes;
    const char* want;
  };
  const Case kCases[] = {
      {"Meshes\\Props\\Barrel.MSH", true, true, "meshes/props/barrel.msh"},
      {"meshes//props/./barrel.msh", true, true, "meshes/props/barrel.msh"},
      {"./a/../B.msh", true, true, "a/../b.msh"},
      {"a/.hidden/x", true, true, "a/.hidden/x"},
      {"Meshes\\A.msh", false, true, "Meshes/A.msh"},
      {"Meshes\\A.msh", true, false, "meshes\\a.msh"},
      {"", true, true, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    const kvl::string_base<char> out = fs::path::normalize_ex_fast(kvl::string_const<char>(c.in), c.lower, c.slashes);
    EXPECT_EQ(std::string(out.c_str(), out.length()), c.want);
  }
}
