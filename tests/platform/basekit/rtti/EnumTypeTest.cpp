#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/rtti/EnumType.h"

namespace {

const rtti::EnumTypeEntry kColourEntries[] = {
    {0, "Colour::Red", "warm"},
    {1, "Colour::Green", ""},
    {4, "Colour::Blue", "cold"},
};

rtti::EnumType MakeColour() {
  rtti::EnumType e;
  e.m_TypeName = "Colour::TYPE";
  e.m_Entries = kColourEntries;
  e.m_EntryCount = 3;
  return e;
}

std::string Text(const kvl::string_const<char>& s) { return std::string(s.c_str(), s.length()); }

TEST(EnumTypeTest, LooksUpStaticEntries) {
  const rtti::EnumType e = MakeColour();
  EXPECT_EQ(e.GetCount(), 3u);
  ASSERT_NE(e.GetEntryByIndex(2), nullptr);
  EXPECT_EQ(e.GetEntryByIndex(2)->Value, 4u);
  EXPECT_EQ(e.GetEntryByIndex(3), nullptr);
  EXPECT_EQ(e.GetEntryByName("Colour::Green"), &kColourEntries[1]);
  EXPECT_EQ(e.GetEntryByName("colour::green"), nullptr);
  EXPECT_EQ(e.GetEntryByName("Colour::Gree"), nullptr);
  EXPECT_EQ(e.GetEntryByValue(4), &kColourEntries[2]);
  EXPECT_EQ(e.GetEntryByValue(2), nullptr);
  EXPECT_EQ(e.GetValueByName("Colour::Blue"), std::optional<std::uint64_t>(4));
  EXPECT_FALSE(e.GetValueByName("Nope").has_value());
  EXPECT_EQ(Text(*e.GetNameByValue(1)), "Colour::Green");
  EXPECT_FALSE(e.GetNameByValue(7).has_value());
  EXPECT_EQ(Text(*e.GetDescriptionByIndex(0)), "warm");
  EXPECT_FALSE(e.GetValueByIndex(3).has_value());
  EXPECT_FALSE(e.GetNameByIndex(3).has_value());
  EXPECT_FALSE(e.GetDescriptionByIndex(3).has_value());
}

TEST(EnumTypeTest, DynamicEntriesFollowStaticOnes) {
  rtti::EnumType e = MakeColour();
  kvl::vector<rtti::EnumTypeEntry> dynamic;
  dynamic.push_back({8, "Colour::Pink", ""});
  e.m_DynamicEntries = &dynamic;
  EXPECT_EQ(e.GetCount(), 4u);
  EXPECT_EQ(Text(*e.GetNameByIndex(3)), "Colour::Pink");
  EXPECT_EQ(e.GetValueByName("Colour::Pink"), std::optional<std::uint64_t>(8));
  EXPECT_EQ(e.GetEntryByIndex(4), nullptr);
}

TEST(EnumTypeTest, EnumerateStopsAtFirstTrue) {
  const rtti::EnumType e = MakeColour();
  std::vector<unsigned> seen;
  const bool stopped = e.Enumerate([&](unsigned i, const rtti::EnumTypeEntry& entry) {
    seen.push_back(i);
    return entry.Value == 1;
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(seen, (std::vector<unsigned>{0, 1}));

  const rtti::EnumType empty;
  EXPECT_FALSE(empty.Enumerate([](unsigned, const rtti::EnumTypeEntry&) { return true; }));
  EXPECT_EQ(empty.GetCount(), 0u);
}

}  // namespace
