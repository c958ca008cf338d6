#include <gtest/gtest.h>

#include <string>

#include "platform/basekit/text/Utf.h"

namespace {

std::u16string Wide(const kvl::string_base<wchar16>& s) { return std::u16string(s.c_str(), s.length()); }
std::string Narrow(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string want;
};

TEST(UtfTest, DecodesUtf8AndReplacesBadSequences) {
  const Utf8Case cases[] = {
      {"ascii", "abc", u"abc"},
      {"two_byte", "\xC3\xA9", u"\u00E9"},
      {"three_byte", "\xE2\x82\xAC", u"\u20AC"},
      {"four_byte_pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"lone_continuation", "a\x80z", u"a\uFFFDz"},
      {"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong_three", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above_max", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"truncated_at_end", "ok\xE2\x82", u"ok\uFFFD"},
      {"broken_then_ascii", "\xE2(x", u"\uFFFD(x"},
      {"embedded_nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wide(UTF8toWString(c.utf8.data(), c.utf8.size())), c.want);
  }
}

TEST(UtfTest, NeverReadsPastTheGivenLength) {
  // The lead byte promises three more bytes that lie outside the given length.
  const char text[] = "\xF0\x9F\x98\x80";
  EXPECT_EQ(Wide(UTF8toWString(text, 2)), u"\uFFFD");
  EXPECT_EQ(Wide(UTF8toWString(text, 0)), u"");
  EXPECT_EQ(Wide(UTF8toWString(nullptr, 5)), u"");
  EXPECT_EQ(Wide(UTF8toWString(nullptr)), u"");
}

TEST(UtfTest, EncodesUtf16AndReplacesLoneSurrogates) {
  EXPECT_EQ(Narrow(WStringtoUTF8(u"a\u00E9\u20AC")), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(Narrow(WStringtoUTF8(u"\U0001F600")), "\xF0\x9F\x98\x80");
  const char16_t loneHigh[] = {0xD83D, u'x', 0};
  EXPECT_EQ(Narrow(WStringtoUTF8(loneHigh)), "\xEF\xBF\xBDx");
  const char16_t loneLow[] = {0xDE00, 0};
  EXPECT_EQ(Narrow(WStringtoUTF8(loneLow)), "\xEF\xBF\xBD");
  // A pair split by the length is not joined with what lies beyond it.
  EXPECT_EQ(Narrow(WStringtoUTF8(u"\U0001F600", 1)), "\xEF\xBF\xBD");
  EXPECT_EQ(Narrow(WStringtoUTF8(nullptr)), "");
}

TEST(UtfTest, RoundTripsEveryPlane) {
  const std::u16string text = u"Zoë ∑ 日本 \U0001F600 \U0010FFFF";
  const kvl::string_base<char> utf8 = WStringtoUTF8(text.data(), text.size());
  EXPECT_EQ(Wide(UTF8toWString(utf8.c_str(), utf8.length())), text);
}

TEST(UtfTest, SingleByteWidensAndNarrows) {
  EXPECT_EQ(Wide(strToUnicode("caf\xE9")), u"caf\u00E9");
  EXPECT_EQ(Narrow(strToAnsi(u"caf\u00E9")), "caf\xE9");
  EXPECT_EQ(Narrow(strToAnsi(u"\u20AC1\u2026")), "?1?");
  EXPECT_EQ(Wide(strToUnicode(nullptr)), u"");
  EXPECT_EQ(Narrow(strToAnsi(nullptr)), "");
}

}  // namespace
