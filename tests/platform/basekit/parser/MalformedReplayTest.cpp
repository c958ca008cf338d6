#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/basekit/parser/Parse.h"
#include "tests/support/ExpectLog.h"

namespace {

std::string ReplayStd(const kvl::string_base<char>& s) { return std::string(s.data(), s.size()); }

// Replays the committed malformed scripts: each must fail with one logged error that names
// the file and a line, and never crash.
TEST(ScriptMalformedReplay, EveryCommittedInputFailsCleanly) {
  std::string dir = qe::test::TestDataPath("platform/basekit/parser/data/malformed");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    kvl::string_base<char> error;
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    parser::tree* t = parser::Parse(file.c_str(), "main", parser::kParseLooseMain, nullptr, nullptr,
                                    nullptr, nullptr, &error);
    EXPECT_EQ(t, nullptr);
    if (t) t->release();
    EXPECT_EQ(ReplayStd(error).rfind(file + "(", 0), 0u) << ReplayStd(error);
  }
}

struct ReplayLineCase {
  const char* file;
  int line;
};

constexpr ReplayLineCase kReplayLines[] = {
    {"truncated_string.scr", 5},  {"truncated_block.scr", 4}, {"missing_paren.scr", 2},
    {"stray_close.scr", 1},       {"junk_line.scr", 2},       {"unterminated_comment.scr", 2},
    {"binary_nul.scr", 2},        {"bad_header.scr", 2},      {"import_parent.scr", 1},
    {"number_junk.scr", 1},
};

TEST(ScriptMalformedReplay, ErrorsPointAtTheFaultyLine) {
  for (const ReplayLineCase& c : kReplayLines) {
    SCOPED_TRACE(c.file);
    std::string path = qe::test::TestDataPath(std::string("platform/basekit/parser/data/malformed/") + c.file);
    kvl::string_base<char> error;
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(parser::Parse(path.c_str(), "main", 2, nullptr, nullptr, nullptr, nullptr, &error), nullptr);
    std::string where = path + "(" + std::to_string(c.line) + "): ";
    EXPECT_EQ(ReplayStd(error).rfind(where, 0), 0u) << ReplayStd(error);
  }
}

}  // namespace
