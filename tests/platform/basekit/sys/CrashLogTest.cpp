#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/basekit/sys/CrashLog.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

class CrashLogNames : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& name : m_Made) stdfs::remove(name);
  }
  std::string Make(const char* prefix, const char* middle, const char* ext) {
    std::string name = CrashLog::CreateDumpFilenameText(prefix, middle, ext);
    if (!name.empty()) m_Made.push_back(name);
    return name;
  }
  std::vector<std::string> m_Made;
};

TEST_F(CrashLogNames, NamesAreUniqueAndUnderOut) {
  std::set<std::string> names;
  for (int i = 0; i < 5; ++i) {
    std::string name = Make("out/crashlog_test", "", ".txt");
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.rfind("out/crashlog_test_", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    // The name is reserved on disk, so a second call cannot hand it out again.
    EXPECT_TRUE(stdfs::exists(name));
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 5u);
}

TEST_F(CrashLogNames, MiddlePartAndMissingFoldersAreHandled) {
  stdfs::remove_all("out/crashlog_test_sub");
  std::string name = Make("crashlog_test_sub/dump", "gpu", ".csv");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(name.rfind("out/crashlog_test_sub/dump_gpu_", 0), 0u) << name;
  EXPECT_TRUE(stdfs::exists(name));
  // Only this test may remove the folder: ctest runs the others in parallel processes.
  stdfs::remove(name);
  m_Made.clear();
  stdfs::remove("out/crashlog_test_sub");
}

TEST_F(CrashLogNames, EngineStringFormGivesTheSameKindOfName) {
  kvl::temp_string_base<char, 240> name = CrashLog::CreateDumpFilename("out/crashlog_test", "", ".txt");
  std::string text(name.text(), name.length());
  m_Made.push_back(text);
  EXPECT_EQ(text.rfind("out/crashlog_test_", 0), 0u) << text;
  EXPECT_TRUE(stdfs::exists(text));
}

TEST_F(CrashLogNames, PrefixThatLeavesOutIsRefused) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
  EXPECT_TRUE(Make("../escape", "", ".txt").empty());
  EXPECT_TRUE(Make("/tmp/escape", "", ".txt").empty());
}

}  // namespace
