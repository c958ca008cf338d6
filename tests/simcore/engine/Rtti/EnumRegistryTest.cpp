#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/Rtti/CEnumInfo.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "simcore/engine/Rtti/ParseEnumEntries.h"
#include "tests/support/ExpectLog.h"

namespace {

using EnumLogSeverity = core::logger::MessageSeverity;

constexpr std::uint64_t kEnumFnvAbc = 0xE71FA2190541574Bull;  // 64-bit FNV-1a of "abc"

// The entries of the first statement of a script text.
kvl::vector<SDynamicEnumEntry> ParseFirstEnumBlock(const char* text) {
  parser::tree* tree = parser::ParseBuffer(text, "main");
  EXPECT_NE(tree, nullptr);
  if (!tree) return {};
  kvl::vector<SDynamicEnumEntry> entries = ParseEnumEntries(tree->get_first_stmt());
  tree->release();
  return entries;
}

// Per-process names: the normal and sanitizer suites may run at the same time.
std::string WriteEnumScript(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
  std::ofstream(path) << text;
  return path;
}

TEST(EnumEntriesTest, StatementsBecomeEntries) {
  struct Case { const char* stmt; const char* name; const char* description; std::uint64_t value; std::uint8_t kind; int errors; };
  const Case cases[] = {
      {"Value(\"A\", 0x10)", "A", "", 16, 0, 0},
      {"Value(\"A\", \"0X10\")", "A", "", 0, 0, 1},
      {"Value(\"A\", \"12a\")", "A", "", 0, 0, 1},
      {"Value(\"A\", \"0x\")", "A", "", 0, 0, 1},
      {"Value(\"A\", \"\")", "A", "", 0, 0, 1},
      {"Value(\"Max\", \"18446744073709551615\", \"top\")", "Max", "top", ~std::uint64_t{0}, 0, 0},
      {"Value(\"Over\", \"18446744073709551616\")", "Over", "", 0, 0, 1},
      {"Value(\"A\", 1, \"d\", \"extra\")", "", "", 0, 0, 1},
      {"Bit(\"B\", 3)", "B", "", 8, 0, 0},
      {"Bit(\"B\", 63)", "B", "", 0x8000000000000000ull, 0, 0},
      {"Bit(\"B\", 64)", "B", "", 0, 0, 0},
      {"Hash(\"abc\")", "abc", "", kEnumFnvAbc, 1, 0},
      {"HashLowerCase(\"ABC\")", "ABC", "", kEnumFnvAbc, 2, 0},
      {"Hash(\"name\", \"text\")", "name", "text", rtti::HashEnumName("name", false), 1, 0},
      {"Hash()", "", "", 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stmt);
    const std::string text = std::string("Enum(\"E\") {\n  ") + c.stmt + ";\n}\n";
    qe::test::ExpectLog expect(EnumLogSeverity::Error, c.errors);
    const kvl::vector<SDynamicEnumEntry> entries = ParseFirstEnumBlock(text.c_str());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(entries[0].name.c_str(), c.name);
    EXPECT_STREQ(entries[0].description.c_str(), c.description);
    EXPECT_EQ(entries[0].value, c.value);
    EXPECT_EQ(entries[0].kind, c.kind);
  }
  EXPECT_NE(rtti::HashEnumName("ABC", false), kEnumFnvAbc);
  EXPECT_EQ(rtti::HashEnumName("", false), 0xCBF29CE484222325ull);
}

TEST(EnumEntriesTest, OtherStatementsAreSkippedAndOrderIsKept) {
  const kvl::vector<SDynamicEnumEntry> entries =
      ParseFirstEnumBlock("Flags(\"F\") {\n Bit(\"X\", 0);\n Comment(\"note\");\n Value(\"X\", 1);\n}\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].value, 1u);
  EXPECT_STREQ(entries[1].name.c_str(), "X");
}

TEST(EnumEntriesTest, MalformedLinesNameTheirFileAndLine) {
  qe::test::ExpectLog expect(EnumLogSeverity::Error, 1);
  parser::tree* tree = parser::ParseBuffer("Enum(\"E\") {\n\n  Bit(\"B\");\n}\n", "main", parser::kParseLooseMain,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, "enums.scr");
  ASSERT_NE(tree, nullptr);
  ParseEnumEntries(tree->get_first_stmt());
  tree->release();
  ASSERT_EQ(expect.messages().size(), 1u);
  EXPECT_NE(expect.messages()[0].find("enums.scr(3)"), std::string::npos) << expect.messages()[0];
}

// --- Registry

TEST(EnumRegistryTest, LookupsCreateProxiesOnlyWhenAskedFor) {
  const char* name = "fe.Registry.Lookup";
  EXPECT_EQ(rtti::GetEnumByName(name), nullptr);
  EXPECT_FALSE(registry::core::has(rtti::kEnumProxyCategory, name));
  EXPECT_EQ(rtti::GetEnumProxy(""), nullptr);
  rtti::detail::EnumProxy* proxy = rtti::GetEnumProxy(name);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->m_EnumType, nullptr);
  EXPECT_EQ(proxy->m_DynamicEntries, nullptr);
  EXPECT_EQ(rtti::GetEnumProxy(name), proxy);
}

TEST(EnumRegistryTest, FirstRegistrationKeepsTheName) {
  static rtti::EnumType first, second;
  first.m_TypeName = "fe.Registry.Twice";
  second.m_TypeName = "fe.Registry.Twice";
  second.m_IsDynamic = 1;
  rtti::RegisterEnum(&first);
  rtti::RegisterEnum(&second);
  EXPECT_EQ(rtti::GetEnumByName("fe.Registry.Twice"), &first);
  EXPECT_EQ(first.m_DynamicEntries, nullptr);
  EXPECT_EQ(second.m_DynamicEntries, nullptr);
  rtti::UnregisterEnum(&second);
  EXPECT_EQ(rtti::GetEnumByName("fe.Registry.Twice"), &first);
  rtti::UnregisterEnum(&first);
  EXPECT_EQ(rtti::GetEnumByName("fe.Registry.Twice"), nullptr);
}

TEST(EnumRegistryTest, DynamicEnumerationsOfOneNameShareStorage) {
  static rtti::EnumType first, second;
  first.m_TypeName = "fe.Registry.Shared";
  first.m_IsDynamic = 1;
  second.m_TypeName = "fe.Registry.Shared";
  rtti::RegisterEnum(&first);
  rtti::RegisterEnum(&second);
  ASSERT_NE(first.m_DynamicEntries, nullptr);
  EXPECT_EQ(second.m_DynamicEntries, first.m_DynamicEntries);
  rtti::UnregisterEnum(&first);
  rtti::UnregisterEnum(&second);
}

TEST(EnumRegistryTest, FieldBoundBeforeRegistrationFindsTheEnumerationLater) {
  CEnumInfoT<int> info;
  info.SetEnumName(kvl::pstring("fe.Registry.Late"));
  EXPECT_EQ(info.FindByName("Late"), nullptr);
  static const rtti::EnumTypeEntry kEntries[] = {{3, "Late", ""}};
  static rtti::EnumType type;
  type.m_TypeName = "fe.Registry.Late";
  type.m_Entries = kEntries;
  type.m_EntryCount = 1;
  rtti::RegisterEnum(&type);
  ASSERT_NE(info.FindByName("Late"), nullptr);
  EXPECT_EQ(info.FindByName("Late")->Value, 3u);
  rtti::UnregisterEnum(&type);
}

TEST(EnumRegistryTest, ReloadReadsEachFileIntoItsOwnEnumerations) {
  const std::string pathA = WriteEnumScript("fe_enums_a.scr",
                                        "Enum(\"fe.Reload.A\") {\n  Value(\"One\", 1, \"first\");\n  Bit(\"Big\", 4);\n}\n"
                                        "Enum(\"fe.Reload.B\") {\n  Value(\"Stolen\", 9);\n}\n"
                                        "Enum(\"fe.Reload.Unknown\") {\n  Value(\"X\", 1);\n}\n");
  const std::string pathB = WriteEnumScript("fe_enums_b.scr", "Flags(\"fe.Reload.B\") {\n  Hash(\"h\");\n}\n");
  static rtti::EnumType a, b, missing;
  a.m_TypeName = "fe.Reload.A";
  a.m_SourceFile = kvl::pstring(pathA.c_str()).as_const();
  b.m_TypeName = "fe.Reload.B";
  b.m_SourceFile = kvl::pstring(pathB.c_str()).as_const();
  missing.m_TypeName = "fe.Reload.Missing";
  missing.m_SourceFile = kvl::pstring((::testing::TempDir() + "fe_no_such_file.scr").c_str()).as_const();
  rtti::RegisterEnum(&a);
  rtti::RegisterEnum(&b);
  rtti::RegisterEnum(&missing);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    rtti::ReloadDynamicEnums();
    ASSERT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(a.GetValueByName("One"), 1u);
    EXPECT_EQ(a.GetValueByName("Big"), 16u);
    EXPECT_STREQ(a.GetEntryByIndex(0)->Description.c_str(), "first");
    ASSERT_EQ(b.GetCount(), 1u);
    EXPECT_EQ(b.GetValueByName("h"), rtti::HashEnumName("h", false));
    EXPECT_EQ(missing.GetCount(), 0u);
  }
  // Entries removed from a file disappear on the next reload.
  WriteEnumScript("fe_enums_b.scr", "Flags(\"fe.Reload.B\") {\n}\n");
  rtti::ReloadDynamicEnums();
  EXPECT_EQ(b.GetCount(), 0u);
  rtti::UnregisterEnum(&a);
  rtti::UnregisterEnum(&b);
  rtti::UnregisterEnum(&missing);
  std::remove(pathA.c_str());
  std::remove(pathB.c_str());
}

TEST(EnumRegistryTest, UnparsableFileIsLoggedAndSkipped) {
  const std::string path = WriteEnumScript("fe_enums_bad.scr", "Enum(\"fe.Reload.Bad\") {\n  Value(\"A\", 1);\n");
  static rtti::EnumType e;
  e.m_TypeName = "fe.Reload.Bad";
  e.m_SourceFile = kvl::pstring(path.c_str()).as_const();
  rtti::RegisterEnum(&e);
  {
    qe::test::ExpectLog expect(EnumLogSeverity::Error, 1);
    rtti::ReloadDynamicEnums();
  }
  EXPECT_EQ(e.GetCount(), 0u);
  rtti::UnregisterEnum(&e);
  std::remove(path.c_str());
}

}  // namespace

#include "simcore/engine/Rtti/ERTTIClassType.h"

namespace {

TEST(EnumRegistryTest, ClassTypeFlagsAreRegisteredAtLoad) {
  rtti::EnumType* e = rtti::GetEnumByName("ERTTIClassType::TYPE");
  ASSERT_EQ(e, &ERTTIClassType::GetRTTI());
  EXPECT_STREQ(ERTTIClassType::GetRTTI().GetName(), "ERTTIClassType::TYPE");
  EXPECT_EQ(e->GetCount(), 21u);
  const std::uint64_t all = *e->GetValueByName("ERTTIClassType::All");
  EXPECT_EQ(all, 0x1001FE7Fu);
  for (const char* out : {"ERTTIClassType::UI", "ERTTIClassType::Dialog", "ERTTIClassType::Switcher"}) {
    SCOPED_TRACE(out);
    EXPECT_EQ(all & *e->GetValueByName(out), 0u);
  }
  EXPECT_NE(all & *e->GetValueByName("ERTTIClassType::FogVolume"), 0u);
  CEnumInfoT<int> info;
  info.SetEnumName(kvl::pstring("ERTTIClassType::TYPE"));
  EXPECT_STREQ(info.FindByValue(0x4)->Name.c_str(), "ERTTIClassType::AI");
}

}  // namespace
