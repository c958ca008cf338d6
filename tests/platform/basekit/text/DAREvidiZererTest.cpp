#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/basekit/text/DAREvidiZerer.h"
#include "platform/basekit/text/Utf.h"
#include "tests/support/ExpectLog.h"

namespace {

using WString = kvl::string_base<wchar16>;

std::string LocNarrow(const WString& w) {
  return WStringtoUTF8(w.c_str(), w.size()).c_str();
}
WString LocWide(const char* s) {
  return UTF8toWString(s);
}

std::string LocWriteTemp(const char* name, const char* text) {
  const std::string path = ::testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return path;
  std::fputs(text, f);
  std::fclose(f);
  return path;
}

class LocalizedTable : public ::testing::Test {
 protected:
  void SetUp() override { DAREvidiZerer::GetInstance().RemoveAll(); }
  void TearDown() override { DAREvidiZerer::GetInstance().RemoveAll(); }
  static std::string Get(const char* key) {
    WString out = LocWide("stale");
    Localized_Get(key, out);
    return LocNarrow(out);
  }
};

TEST_F(LocalizedTable, AddKeepsOrOverwritesAndLookupsMatchExactly) {
  struct Case {
    const char* name;
    const char* key;
    const char* text;
    bool overwrite;
    bool added;
    const char* after;
  };
  // Each row continues from the one before.
  constexpr Case kCases[] = {{"first", "&Hello&", "Hallo", false, true, "Hallo"},
                             {"kept", "&Hello&", "Servus", false, false, "Hallo"},
                             {"overwritten", "&Hello&", "Grüß dich", true, true, "Grüß dich"},
                             {"empty_key", "", "x", true, false, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Localized_Add(c.key, LocWide(c.text), c.overwrite, "t"), c.added);
    EXPECT_EQ(Get(c.key), c.after);
  }
  EXPECT_FALSE(Localized_Exists("&hello&"));  // keys keep their case
  EXPECT_EQ(Get("&missing&"), "");            // an unknown key empties the output
  EXPECT_EQ(Get(nullptr), "");
  WString out;
  const WString wideKey = LocWide("&Hello&");
  Localized_Get(wideKey.c_str(), out);
  EXPECT_EQ(LocNarrow(out), "Grüß dich");
}

TEST_F(LocalizedTable, ModifyOnlyExistingAndRemoveBySource) {
  DAREvidiZerer& table = DAREvidiZerer::GetInstance();
  EXPECT_FALSE(table.ModifyString("a", LocWide("x")));
  EXPECT_FALSE(Localized_Exists("a"));
  table.AddString("a", LocWide("1"), false, "one.scr");
  table.AddString("b", LocWide("2"), false, "two.scr");
  table.AddString("c", LocWide("3"), false, "one.scr");
  EXPECT_TRUE(table.ModifyString("a", LocWide("10")));
  EXPECT_EQ(Get("a"), "10");
  EXPECT_TRUE(Localized_Unload("one.scr"));  // the modified entry keeps its source
  EXPECT_FALSE(Localized_Unload("one.scr"));
  EXPECT_EQ(table.GetCount(), 1u);
  EXPECT_EQ(Get("b"), "2");
  table.DelString("b");
  table.DelString("b");
  EXPECT_EQ(table.GetCount(), 0u);
}

TEST_F(LocalizedTable, ScriptFileAddsItsStringsAndSkipsBadOnes) {
  const std::string path = LocWriteTemp("loc_table_ok.scr",
                                        "String(\"&A&\", \"line1\\nline2 \\\"q\\\"\")\n"
                                        "String(\"&B&\")\n"
                                        "Other(\"&C&\", \"c\")\n"
                                        "String(\"&D&\", \"d\")\n");
  {
    qe::test::ExpectLog warnings(core::logger::MessageSeverity::Warning, 1);
    EXPECT_TRUE(Localized_FromFile(path.c_str(), false));
  }
  EXPECT_EQ(Get("&A&"), "line1\nline2 \"q\"");
  EXPECT_FALSE(Localized_Exists("&B&"));
  EXPECT_FALSE(Localized_Exists("&C&"));
  EXPECT_TRUE(Localized_Exists("&D&"));
  EXPECT_TRUE(Localized_Unload(path.c_str()));
  EXPECT_FALSE(Localized_Exists("&A&"));
  std::remove(path.c_str());
}

TEST_F(LocalizedTable, UnreadableOrMalformedFilesAddNothing) {
  const std::string broken =
      LocWriteTemp("loc_table_broken.scr", "String(\"&A&\", \"unterminated)\n{{{\n");
  {
    qe::test::ExpectLog errors(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(Localized_FromFile("/nonexistent/qe/loc.scr", true));
  }
  qe::test::ExpectLog errors(core::logger::MessageSeverity::Error,
                             2);  // the parser's line and ours
  EXPECT_FALSE(Localized_Load(broken.c_str(), true));
  EXPECT_EQ(DAREvidiZerer::GetInstance().GetCount(), 0u);
  std::remove(broken.c_str());
}

}  // namespace
