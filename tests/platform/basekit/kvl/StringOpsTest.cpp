// Inline string operations: comparison, search, substrings, splitting, case, numbers,
// formatting and the editing members.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "tests/platform/basekit/kvl/StringTestPrint.h"
#include "tests/support/ExpectLog.h"

namespace {

using kvl::string_base;
using kvl::string_const;
using String = string_base<char>;
using WString = string_base<wchar16>;

std::vector<std::string> Texts(const kvl::vector<String>& v) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < v.size(); ++i) out.emplace_back(v[i].c_str(), v[i].length());
  return out;
}

// --- Comparison

TEST(StringCompare, InlineBytesUnsignedLongerSigned) {
  // Short strings compare as unsigned bytes, longer ones as signed: both orders hold.
  String a("a");
  String e("\xE9");
  EXPECT_EQ(kvl::string_compare(a, e), -1);
  EXPECT_EQ(kvl::string_compare(e, a), 1);
  String a8("abcdefgh");
  String e8("\xE9" "bcdefgh");
  EXPECT_EQ(kvl::string_compare(a8, e8), 1);
  EXPECT_EQ(kvl::string_compare(e8, a8), -1);
  // Mixed forms decode and compare signed.
  EXPECT_EQ(kvl::string_compare(a, e8), 1);
  EXPECT_EQ(kvl::string_compare_cstr(a, "\xE9"), 1);
}

TEST(StringCompare, OrderAndLength) {
  struct Case { const char* a; const char* b; int want; };
  constexpr Case kCases[] = {
      {"", "", 0}, {"", "a", -1}, {"abc", "abd", -1}, {"abc", "ab", 1},
      {"same long text", "same long text", 0}, {"same long text", "same long", 1},
      {"abcdefgh", "abcdefghi", -1}, {"b", "abcdefghij", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    String a(c.a), b(c.b);
    EXPECT_EQ(kvl::string_compare(a, b), c.want);
    EXPECT_EQ(kvl::string_compare_cstr(a, c.b), c.want);
    EXPECT_EQ(a == b, c.want == 0);
    EXPECT_EQ(a < b, c.want < 0);
  }
  EXPECT_EQ(kvl::string_compare_cstr(String(), nullptr), 0);
}

TEST(StringCompare, FirstDifferenceAnywhereInLongTexts) {
  for (std::uint32_t pos : {0u, 7u, 8u, 15u, 16u, 17u, 31u, 40u, 47u}) {
    SCOPED_TRACE(pos);
    std::string x(48, 'a'), y(48, 'a');
    y[pos] = '\xE9';  // signed: below 'a'
    EXPECT_EQ(kvl::string_compare(String(x.c_str()), String(y.c_str())), 1);
    EXPECT_EQ(kvl::string_compare(String(y.c_str()), String(x.c_str())), -1);
    std::u16string wx(48, u'a'), wy(48, u'a');
    wy[pos] = u'\xFF01';  // unsigned: above 'a'
    EXPECT_EQ(kvl::wstring_compare(WString(wx.c_str()), WString(wy.c_str())), -1);
  }
}

TEST(StringCompare, InlineStopsAtTheFirstZero) {
  string_const<char> a, b, c;
  a.set_word(0x0500000078006261ull);  // "ab", then a stray byte after the terminator
  b.set_word(0x0500000000006261ull);  // "ab"
  c.set_word(0x0400000000636261ull);  // "abc"
  EXPECT_EQ(kvl::string_compare(a, b), 0);
  EXPECT_EQ(kvl::string_compare(a, c), -1);
  EXPECT_EQ(kvl::string_compare(c, a), 1);
  EXPECT_EQ(kvl::string_compare(String("\x80"), String("\x7F")), 1);
  EXPECT_EQ(kvl::string_compare(String("abcdefg"), String("abcdefh")), -1);
}

TEST(StringCompare, SharedPointerIsEqualUnread) {
  // A header whose length would run far past the block: a read would fault.
  alignas(8) unsigned char block[16] = {};
  const std::uint32_t header[2] = {0xFFFFFF00u, 0xFFFFFF00u};
  std::memcpy(block, header, 8);
  const auto text = reinterpret_cast<std::uintptr_t>(block + 8);
  string_const<char> x, y;
  x.set_word(0x2000000000000000ull | text);
  y.set_word(0x2300000000000000ull | text);
  EXPECT_EQ(kvl::string_compare(x, y), 0);
  EXPECT_EQ(kvl::string_icompare(x, y), 0);
}

TEST(StringCompare, WideUnsigned) {
  WString a(u"a"), e(u"\u00E9");
  EXPECT_EQ(kvl::wstring_compare(a, e), -1);
  WString a8(u"abcde"), e8(u"\xFF01" u"bcde");
  EXPECT_EQ(kvl::wstring_compare(a8, e8), -1);
  EXPECT_EQ(kvl::wstring_compare(e8, WString(u"\xFF01" u"bcde")), 0);
  EXPECT_EQ(kvl::wstring_compare(WString(u"ab"), WString(u"abcde")), -1);
}

TEST(StringCompare, CaseInsensitive) {
  struct Case { const char* a; const char* b; int sign; };
  constexpr Case kCases[] = {
      {"ABC", "abcd", -1}, {"abc", "ABC", 0}, {"Zeta", "alpha", 1},
      {"A Long Mixed Text", "a long mixed text", 0}, {"a long mixed textX", "A LONG MIXED TEXT", 1},
      {"ab", "AB long enough", -1},
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(sign(kvl::string_icompare(String(c.a), String(c.b))), c.sign);
    EXPECT_EQ(sign(kvl::string_icompare_cstr(String(c.a), c.b)), c.sign);
  }
}

TEST(StringCompare, EndsWith) {
  struct Case { const char* s; const char* suffix; bool want; };
  constexpr Case kCases[] = {{"mesh.msh", ".msh", true}, {"mesh.msh", "", true}, {"msh", ".msh", false},
                             {"mesh.msh", ".MSH", false}, {"a", "a", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(kvl::string_ends_with(String(c.s), String(c.suffix)), c.want);
  }
}

// --- Search

TEST(StringFind, Table) {
  struct Case { const char* text; std::uint32_t start; const char* needle; std::uint32_t want; };
  constexpr Case kCases[] = {
      {"hello world", 0, "world", 6}, {"hello world", 7, "world", kvl::kStringNpos},
      {"hello", 0, "", 0}, {"hello", 5, "", 5}, {"hello", 6, "", kvl::kStringNpos},
      {"hi", 0, "hello", kvl::kStringNpos}, {"aaab", 0, "ab", 2}, {"abab", 1, "ab", 2},
      {"", 0, "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + "/" + c.needle);
    const auto len = static_cast<std::uint32_t>(std::strlen(c.text));
    const auto n = static_cast<std::uint32_t>(std::strlen(c.needle));
    EXPECT_EQ(kvl::string_find(c.text, len, c.start, c.needle, n), c.want);
    EXPECT_EQ(String(c.text).find(kvl::string_view_base<char>(c.needle, n), c.start), c.want);
  }
}

TEST(StringFind, Character) {
  String s("a.b.c");
  EXPECT_EQ(kvl::string_find_char(s, '.', 0), 1);
  EXPECT_EQ(kvl::string_find_char(s, '.', 2), 3);
  EXPECT_EQ(kvl::string_find_char(s, '.', 4), -1);
  EXPECT_EQ(kvl::string_find_char(s, 'c', 5), -1);  // start at the length
  EXPECT_EQ(kvl::string_find_char(s, 'x', 0), -1);
}

// --- Substrings

TEST(StringSubstr, Table) {
  struct Case { const char* name; std::uint32_t pos; std::uint32_t count; const char* want; };
  constexpr Case kCases[] = {
      {"middle", 2, 3, "cde"}, {"rest", 4, 100, "efghij"}, {"at_length", 10, 1, ""},
      {"beyond", 12, 1, ""}, {"all", 0, kvl::kStringNpos, "abcdefghij"}, {"none", 3, 0, ""},
  };
  String s("abcdefghij");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    String out("previous content");
    kvl::string_substr(s, out, c.pos, c.count);
    EXPECT_EQ(out, c.want);
    EXPECT_EQ(s.substr(c.pos, c.count), c.want);
  }
}

TEST(StringSubstr, EmbeddedZeroShortens) {
  String s("ab\0cdefgh", 9);
  EXPECT_EQ(s.length(), 9u);
  String out;
  kvl::string_substr(s, out, 0, 9);
  EXPECT_EQ(out.length(), 2u);
  WString w(u"xy\0z", 4);
  WString wout;
  kvl::wstring_substr(w, wout, 1, 3);
  EXPECT_EQ(wout.length(), 1u);
  kvl::wstring_substr(w, wout, 4, 1);
  EXPECT_TRUE(wout.empty());
}

// --- Splitting

TEST(StringSplit, OneDelimiter) {
  struct Case { const char* text; bool keepEmpty; std::vector<std::string> want; };
  const Case kCases[] = {
      {"a,,b", false, {"a", "b"}}, {"a,,b", true, {"a", "", "b"}},
      {",a", false, {"a"}}, {",a", true, {"", "a"}},
      {"a,", false, {"a"}}, {"a,", true, {"a"}},
      {"", true, {}}, {"one piece", true, {"one piece"}},
      {"long piece one,long piece two", false, {"long piece one", "long piece two"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + (c.keepEmpty ? " keep" : ""));
    kvl::vector<String> out;
    kvl::string_split(out, String(c.text), ',', c.keepEmpty);
    EXPECT_EQ(Texts(out), c.want);
    kvl::vector<kvl::pair<String, std::uint64_t>> records;
    kvl::string_split_buffer(records, c.text, static_cast<std::uint32_t>(std::strlen(c.text)), ',', c.keepEmpty);
    ASSERT_EQ(records.size(), c.want.size());
    for (unsigned i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].first, c.want[i].c_str());
      EXPECT_EQ(records[i].second, 0u);
    }
  }
}

TEST(StringSplit, AnyOfASet) {
  struct Case { const char* text; const char* set; std::vector<std::string> want; };
  const Case kCases[] = {
      {"x;;y;", ";", {"x", "", "y"}}, {";x", ";", {"", "x"}}, {"a b\tc", " \t", {"a", "b", "c"}},
      {"whole", "", {"whole"}}, {"", ";", {}}, {"no delimiter", ";", {"no delimiter"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    kvl::vector<String> out;
    kvl::string_view_split_any(kvl::string_view_base<char>(c.text), kvl::string_view_base<char>(c.set), out);
    EXPECT_EQ(Texts(out), c.want);
  }
}

// --- Appending and concatenation

TEST(StringAppend, ConcatAndPushBack) {
  EXPECT_EQ(kvl::string_concat(String("abc"), String("def")), "abcdef");
  String joined = kvl::string_concat(String("abcd"), String("efgh"));
  EXPECT_EQ(joined, "abcdefgh");
  EXPECT_FALSE(joined.is_inline());
  String s;
  for (int i = 0; i < 1000; ++i) kvl::string_push_back(s, static_cast<char>('a' + i % 26));
  EXPECT_EQ(s.length(), 1000u);
  EXPECT_EQ(s[999], 'a' + 999 % 26);
  WString w(u"ab");
  kvl::wstring_append(w, u"cd", 2);
  kvl::wstring_append_string(w, WString(u"ef"));
  EXPECT_EQ(std::u16string_view(w.c_str()), u"abcdef");
}

// --- Case changes

TEST(StringCase, Lowercase) {
  String s("MiXeD Case TEXT 123");
  kvl::string_make_lowercase(s);
  EXPECT_EQ(s, "mixed case text 123");
  String t("AB\0CD", 5);
  kvl::string_make_lowercase_2(t);
  EXPECT_EQ(std::memcmp(t.c_str(), "ab\0CD", 5), 0);  // stops at the first 0
  String nullForm;
  kvl::string_init_empty(nullForm, kvl::kAllocPool);
  kvl::string_make_lowercase_2(nullForm);
  EXPECT_EQ(nullForm.word(), 0x5500000000000000ull);
  String high("\xC9T\xC9");
  kvl::string_make_lowercase(high);
  EXPECT_EQ(high, "\xC9t\xC9");  // only ASCII letters change
}

TEST(StringCase, UppercaseUnicode) {
  WString w(u"stra\u00DFe \u00E9t\u00E9 \u0101 \u03B1\u03C2 \u0436\u0451");
  w.uppercase_unicode();
  EXPECT_EQ(std::u16string_view(w.c_str()), u"STRA\u00DFE \u00C9T\u00C9 \u0100 \u0391\u03C2 \u0416\u0401");
}

// --- Numbers

TEST(StringNumbers, Conversions) {
  EXPECT_EQ(kvl::string_atoi(String("42")), 42);
  EXPECT_EQ(kvl::string_atoi(String("-17 apples")), -17);
  EXPECT_FLOAT_EQ(kvl::string_atof(String("2.5")), 2.5f);
  EXPECT_FALSE(kvl::string_to_bool(String("0")));
  EXPECT_TRUE(kvl::string_to_bool(String("2")));
  EXPECT_FALSE(kvl::string_to_bool(String("true")));
  EXPECT_EQ(kvl::string_to_int64(String("abc")), 0);
  EXPECT_EQ(kvl::string_to_int64(String("9000000000")), 9000000000ll);
  EXPECT_EQ(kvl::string_to_uint32(String("4000000000")), 4000000000u);
  EXPECT_EQ(kvl::string_to_uint32(String("x")), 0u);
  string_const<char> nullForm;
  nullForm.set_word(0x2000000000000000ull);
  EXPECT_EQ(kvl::string_atoi(nullForm), 0);
  std::uint32_t pos = 99;
  EXPECT_EQ(kvl::stoll(String("ff rest"), &pos, 16), 255);
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(kvl::stoll(String("none"), &pos, 10), 0);
  EXPECT_EQ(pos, 0u);
}

// --- Editing members

TEST(StringEdit, EraseInsertResize) {
  String s("0123456789");
  s.erase(2, 3);
  EXPECT_EQ(s, "0156789");
  s.erase(5, 100);
  EXPECT_EQ(s, "01567");
  s.erase(9, 1);
  EXPECT_EQ(s, "01567");
  s.insert(2, "234", 3);
  EXPECT_EQ(s, "01234567");
  s.insert(100, "89", 2);
  EXPECT_EQ(s, "0123456789");
  s.insert(0, s.c_str() + 8, 2);  // a piece of itself
  EXPECT_EQ(s, "890123456789");
  s.resize(3, 'x');
  EXPECT_EQ(s, "890");
  s.resize(6, 'x');
  EXPECT_EQ(s, "890xxx");
  String inl("ab");
  inl.resize(6, '-');
  EXPECT_EQ(inl.word(), 0x01002D2D2D2D6261ull);  // spare 1, bytes past the text zero
  inl.resize(1, '-');
  EXPECT_EQ(inl.word(), 0x0600000000000061ull);
}

TEST(StringEdit, ChopAndCut) {
  String s("file.name.ext");
  s.chop(4);
  EXPECT_EQ(s, "file.name");
  s.chop(100);
  EXPECT_TRUE(s.empty());
  String t("archive.tar.gz");
  t.cut(static_cast<std::uint32_t>(kvl::string_find_char(t, '.', 0)));
  EXPECT_EQ(t, "archive");
  t.cut(kvl::kStringNpos);
  EXPECT_EQ(t, "archive");
}

TEST(StringEdit, ReplaceAll) {
  String s("a/b/c/d");
  kvl::string_replace_all_cstr(s, "/", "\\\\");
  EXPECT_EQ(s, "a\\\\b\\\\c\\\\d");
  kvl::string_replace_all_cstr_nullsafe(s, "\\\\", nullptr);
  EXPECT_EQ(s, "abcd");
  kvl::string_replace_all_cstr_nullsafe(s, nullptr, "x");
  EXPECT_EQ(s, "abcd");
  s.replace_all('b', 'B');
  EXPECT_EQ(s, "aBcd");
  String self("abab");
  self.replace_all(self.c_str(), 2, self.c_str() + 1, 3);  // texts inside the string itself
  EXPECT_EQ(self, "babbab");
}

TEST(StringConst, HashAndWhitespace) {
  const String owner("name");
  string_const<char> a("name"), b(owner);
  EXPECT_EQ(a.hash(0x811C9DC5u), b.hash(0x811C9DC5u));
  EXPECT_NE(a.hash(1), a.hash(2));
  EXPECT_EQ(a.hash_ull(7), b.hash_ull(7));
  EXPECT_TRUE(string_const<char>(" \t\r\n").is_whitespace());
  EXPECT_FALSE(string_const<char>(" x ").is_whitespace());
}

int LengthOf(string_const<char> c) { return static_cast<int>(c.length()); }

TEST(StringConst, CallAdapter) {
  String inl("four"), heap("a longer one");
  EXPECT_EQ(kvl::string_const_call_adapter(&LengthOf, inl), 4);
  EXPECT_EQ(kvl::string_const_call_adapter(&LengthOf, heap), 12);
}

// --- Formatting

TEST(StringFormat, FormatAndAppend) {
  const int count = 3;
  const char* what = "meshes";
  String s = kvl::vformat("{} {} loaded", fmt::make_format_args(count, what));
  EXPECT_EQ(s, "3 meshes loaded");
  kvl::vformat_to(s, "; {}", fmt::make_format_args(count));
  kvl::vformat_to(s, "\n{:>4}", fmt::make_format_args(count));
  EXPECT_EQ(s, "3 meshes loaded; 3\n   3");
  String longLine = kvl::vformat("{}", fmt::make_format_args(s));
  EXPECT_EQ(longLine, s);
}

TEST(StringFormat, BadFormatLogsAndKeepsText) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  const int v = 1;
  String s = kvl::vformat(fmt::string_view("{} {}"), fmt::make_format_args(v));
  EXPECT_EQ(s, "{} {}");
}

}  // namespace
