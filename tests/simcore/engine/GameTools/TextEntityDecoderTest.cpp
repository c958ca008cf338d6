#include "simcore/engine/GameTools/TextEntityDecoder.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEntityDecoderTest, RegisteredNamesAnswerInBothTables) {
  RegisterTextEntity("g6sect;", '$');
  char narrow = 0;
  wchar16 wide = 0;
  ASSERT_TRUE(FindTextEntity("g6sect;", narrow));
  EXPECT_EQ(narrow, '$');
  ASSERT_TRUE(FindTextEntity(u"g6sect;", wide));
  EXPECT_EQ(wide, u'$');

  RegisterTextEntity("g6sect;", '#');  // a second registration replaces the character
  ASSERT_TRUE(FindTextEntity(u"g6sect;", wide));
  EXPECT_EQ(wide, u'#');
}

TEST(TextEntityDecoderTest, UnknownNullAndEmptyNamesFindNothing) {
  RegisterTextEntity(nullptr, 'x');
  RegisterTextEntity("", 'x');
  char narrow = 'k';
  wchar16 wide = u'k';
  EXPECT_FALSE(FindTextEntity("", narrow));
  EXPECT_FALSE(FindTextEntity("g6nosuch;", narrow));
  EXPECT_FALSE(FindTextEntity(static_cast<const char*>(nullptr), narrow));
  EXPECT_FALSE(FindTextEntity(static_cast<const wchar16*>(nullptr), wide));
  EXPECT_EQ(narrow, 'k');
  EXPECT_EQ(wide, u'k');
}

}  // namespace
