#include "simcore/engine/Console/CEngineConsoleFloatingList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rendercore/Font/CTTFMapInfo.h"

namespace {

TEST(EngineConsoleFloatingList, FitsToItsEntriesWithinTheMinimum) {
  CTTFMapInfo font(10, 1.f);
  font.SetCharacterCount(1);
  font.SetCharacter(0, u'a');
  font.ForceWidth(u'a', 7);
  CEngineConsoleFloatingList list;
  list.Initialize(&font);
  EXPECT_TRUE(list.IsHidden());
  EXPECT_FLOAT_EQ(list.GetWidth(), 60.f);
  EXPECT_FLOAT_EQ(list.GetHeight(), 32.f);
  list.SetEntries({std::string(20, 'a'), "a", "a", "a"}, &font);
  EXPECT_FLOAT_EQ(list.GetWidth(), 150.f);  // 140 + 10
  EXPECT_FLOAT_EQ(list.GetHeight(), 60.f);  // 4 lines + 20
  list.SetEntries({"a"}, nullptr);           // no font: widths 0, lines 1
  EXPECT_FLOAT_EQ(list.GetWidth(), 60.f);
  EXPECT_FLOAT_EQ(list.GetHeight(), 32.f);
  EXPECT_TRUE(list.DrawRows(0, 10).empty());  // hidden
}

TEST(EngineConsoleFloatingList, SelectionWrapsAndDrawsItsBarFirst) {
  CEngineConsoleFloatingList list;
  list.SetEntries({"one", "two", "three"}, nullptr);
  list.SetPosition(10.f, 100.f);
  list.SetHidden(false);
  struct Step {
    const char* name;
    bool next;
    const char* want;
  };
  const Step kSteps[] = {{"prev_wraps_to_last", false, "three"}, {"next_wraps_to_first", true, "one"},
                         {"next", true, "two"}, {"prev", false, "one"}};
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    if (s.next)
      list.SelectNext();
    else
      list.SelectPrevious();
    EXPECT_EQ(list.GetSelectedText(), s.want);
  }
  const auto rows = list.DrawRows(0, 12);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].m_Highlight);
  EXPECT_FLOAT_EQ(rows[0].m_Y, 110.f);
  EXPECT_EQ(rows[1].m_Text, "one");
  EXPECT_FLOAT_EQ(rows[3].m_Y, 134.f);
  EXPECT_FLOAT_EQ(rows[3].m_X, 15.f);

  CEngineConsoleFloatingList empty;
  empty.SelectNext();
  empty.SelectPrevious();
  EXPECT_EQ(empty.GetSelectedText(), "");
  EXPECT_FALSE(empty.HasEntries());
}

TEST(EngineConsoleFloatingList, ColoursPackAsArgb) {
  CEngineConsoleFloatingList list;
  EXPECT_EQ(list.GetBorderColor(), 0xff0000ffu);
  list.SetBorderColor(1.f, 0.f, 0.5f, 1.f);
  EXPECT_EQ(list.GetBorderColor(), 0xffff007fu);
  list.SetBorderColor(2.f, -1.f, 0.f, 0.f);  // clamped
  EXPECT_EQ(list.GetBorderColor(), 0x00ff0000u);
  // sin 0 = 0: the first highlight colour; a quarter period (375 ms) on: the second.
  EXPECT_EQ(CEngineConsoleFloatingList::HighlightColor(0), 0x66ffffffu);
  EXPECT_EQ(CEngineConsoleFloatingList::HighlightColor(375), 0x99ffffffu);
}

}  // namespace
