#include "rendercore/Font/CTTFMapInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(TTFMapInfo, GlyphLookupAndWidths) {
  CTTFMapInfo font(16, 1.5f);
  font.SetCharacterCount(3);
  font.SetCharacter(0, u'a');
  font.SetCharacter(1, u'\u0416');  // a wide code: the sorted list
  font.SetCharacter(2, u'\u0100');
  font.ForceWidth(u'a', 7);
  font.ForceWidth(u'\u0416', 10);
  font.ForceWidth(u'z', 99);  // no glyph: nothing
  struct Case {
    const char* name;
    char16_t code;
    std::uint16_t index;
    int width;
  };
  const Case kCases[] = {{"direct", u'a', 0, 10},           // 7 * 1.5 truncated
                         {"wide", u'\u0416', 1, 15},
                         {"wide_zero_width", u'\u0100', 2, 0},
                         {"missing", u'z', CTTFMapInfo::INDEX_NULL, 0},
                         {"missing_wide", u'\u2000', CTTFMapInfo::INDEX_NULL, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(font.GetIndex(c.code), c.index);
    EXPECT_EQ(font.GetFontWidth(c.code), c.width);
  }
  font.SetCharacter(CTTFMapInfo::INDEX_NULL, u'\u0416');  // unmapped
  EXPECT_FALSE(font.IsAvailable(u'\u0416'));
  font.SetCharacter(5, u'a');  // an index past the glyphs: no width, no crash
  EXPECT_EQ(font.GetFontWidth(u'a'), 0);
}

TEST(TTFMapInfo, ScaleFollowsTheOutputHeightButNeverShrinks) {
  CTTFMapInfo font(12, 1.f);
  struct Case {
    float height, reference, want;
  };
  const Case kCases[] = {{2160.f, 1080.f, 2.f}, {720.f, 1080.f, 1.f}, {1080.f, 1080.f, 1.f}, {100.f, 0.f, 1.f}};
  for (const Case& c : kCases) {
    font.UpdateFontScale(c.height, c.reference);
    EXPECT_FLOAT_EQ(font.GetFontScale(), c.want);
  }
}

}  // namespace
