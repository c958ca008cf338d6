#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/Rtti/ComponentEnums.h"
#include "simcore/engine/Rtti/EnumRegistry.h"

namespace {

std::string Str(const kvl::string_base<char>& s) { return s.c_str(); }

TEST(EnumRecordTest, PlainRecordLookups) {
  const auto* material = EnumTypeInfoProvider<EResultMaterialType>::GetRTTI();
  bool found = true;
  EXPECT_EQ(material->StringToValue("CLIP"), 1u);
  EXPECT_EQ(material->StringToValue(""), 0u);
  EXPECT_EQ(material->StringToValue(nullptr), 0u);
  EXPECT_EQ(material->StringToValueChecked("XYZ", found), 0u);
  EXPECT_FALSE(found);
  EXPECT_EQ(material->StringToValueChecked("CLIP", found), 1u);
  EXPECT_TRUE(found);

  const auto* blend = EnumTypeInfoProvider<EBlendType>::GetRTTI();
  EXPECT_EQ(Str(blend->ValueToString(1)), "DistanceBased");
  EXPECT_EQ(Str(blend->ValueToString(7)), "");
  found = true;
  EXPECT_EQ(Str(blend->ValueToStringChecked(7, found)), "");
  EXPECT_FALSE(found);
  EXPECT_FALSE(blend->FindNameByValue(7).has_value());
}

TEST(EnumRecordTest, IndexLookupsOutOfRangeGiveDefaults) {
  const auto* tech = EnumTypeInfoProvider<face::ETechVersion>::GetRTTI();
  EXPECT_EQ(tech->GetCount(), 2u);
  EXPECT_EQ(tech->GetValueByIndex(1), 1u);
  EXPECT_EQ(tech->GetValueByIndex(3), 0u);
  EXPECT_STREQ(tech->GetNameByIndex(3), "");
  EXPECT_STREQ(tech->GetDescriptionByIndex(3), "");
  EXPECT_STREQ(tech->GetNameByIndex(1), "SH2");
}

TEST(EnumRecordTest, NamesWidthsAndDescriptions) {
  EXPECT_STREQ(EnumTypeInfoProvider<citygen::ELodAlgorithm>::GetRTTI()->GetName(), "citygen::ELodAlgorithm");
  EXPECT_STREQ(EnumTypeInfoProvider<bp::EBarkBehavior>::GetRTTI()->GetDescriptionByIndex(1), "Silent");
  EXPECT_STREQ(EnumTypeInfoProvider<EBlendType>::GetRTTI()->GetDescriptionByIndex(1), "");
  EXPECT_EQ(EnumTypeInfoProvider<EResultMaterialType>::GetRTTI()->m_Reserved1, 1u);
  EXPECT_EQ(EnumTypeInfoProvider<EWindEmitter>::GetRTTI()->m_Reserved1, 4u);
  EXPECT_EQ(EnumTypeInfoProvider<EWindEmitter>::GetRTTI()->GetCount(), 6u);
  const auto* policy = EnumTypeInfoProvider<Anim::ESequenceStreamingPolicy>::GetRTTI();
  EXPECT_EQ(policy->StringToValue("Default"), 0u);
  EXPECT_EQ(policy->StringToValue("Always"), 2u);
}

TEST(EnumRecordTest, BuiltOnceAndRegisteredByName) {
  const auto* first = EnumTypeInfoProvider<EBlendType>::GetRTTI();
  EXPECT_EQ(EnumTypeInfoProvider<EBlendType>::GetRTTI(), first);
  EXPECT_EQ(rtti::GetEnumByName("EBlendType"), static_cast<const rtti::EnumType*>(first));
}

TEST(EnumRecordTest, EntryNamesDropTheirQualification) {
  struct Case {
    const char* given;
    const char* kept;
  };
  constexpr Case kCases[] = {{"cbs::FEntity::SPAWNED_FROM_BUNDLE", "SPAWNED_FROM_BUNDLE"}, {"Plain", "Plain"},
                             {"A::", ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.given);
    EXPECT_STREQ(rtti::MakeEnumEntry(1, c.given, "").Name.c_str(), c.kept);
  }
}

// A flag record with A = 1 and B = 4.
struct FlagRecordTest : testing::Test {
  enum class EFlags : std::uint32_t {};
  rtti::EnumTypeEntry entries[2] = {rtti::MakeEnumEntry(1, "A", ""), rtti::MakeEnumEntry(4, "B", "")};
  CRTTIEnumeration<EFlags, CRTTIFlags<rtti::EnumType>> record;
  void SetUp() override {
    record.m_TypeName = "FlagRecordTest::EFlags";
    record.m_Entries = entries;
    record.m_EntryCount = 2;
  }
};

TEST_F(FlagRecordTest, ValueToTextJoinsNamedBits) {
  EXPECT_EQ(Str(record.ValueToString(5)), "A|B");
  EXPECT_EQ(Str(record.ValueToString(7)), "A|B");
  EXPECT_EQ(Str(record.ValueToString(0)), "");
}

TEST_F(FlagRecordTest, TextToValueCombinesKnownPieces) {
  struct Case {
    const char* text;
    std::uint64_t want;
  };
  constexpr Case kCases[] = {{"A|B", 5}, {"A||C", 1}, {"A| B", 1}, {"", 0}, {"|", 0}, {"B|", 4}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(record.StringToValue(c.text), c.want);
  }
  EXPECT_EQ(record.StringToValue(nullptr), 0u);
}

TEST_F(FlagRecordTest, CheckedFormsLeaveTheFoundFlag) {
  for (bool preset : {true, false}) {
    bool found = preset;
    record.ValueToStringChecked(2, found);
    EXPECT_EQ(found, preset);
    record.StringToValueChecked("Z", found);
    EXPECT_EQ(found, preset);
  }
}

}  // namespace
