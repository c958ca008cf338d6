#include <gtest/gtest.h>

#include "simcore/engine/Rtti/CRTTI.h"
#include "tests/simcore/engine/Rtti/ClassCoreTestFields.h"

namespace {

struct MetadataCase {
  const char* name;
  const char* info;
  bool ok;
  std::uint32_t flags;
  std::uint64_t editFlags;
  const char* previousName;
};

constexpr std::uint32_t kDefault = RTTI_FLAGS_DEFAULT;

constexpr MetadataCase kMetadataCases[] = {
    {"empty", "", true, kDefault, 0, ""},
    {"edit_checkbox", "f:EDIT;e:CHECKBOX;", true, kDefault | 0x1, 0x8, ""},
    {"prefix_token", "f:E;", true, kDefault | 0x1, 0, ""},
    {"too_long_token", "f:EDITX;", true, kDefault, 0, ""},
    {"clear_and_set", "f:DONT_SERIALIZE|REPLICATE;", true, (kDefault & ~0x4u) | 0x10, 0, ""},
    {"savegame_sets_storage", "f: SAVEGAME ;", true, kDefault | 0x8 | 0x20000000, 0, ""},
    {"advanced_then_widget", "f:ADVANCED;e:SLIDER;", true, kDefault, 0x10, ""},
    {"widget_then_advanced", "e:SLIDER;f:ADVANCED;", true, kDefault, 0x10 | 0x4000, ""},
    {"basic_adds_nothing", "f:ADVANCED;e:ADVANCED BASIC;", true, kDefault, 0x4000, ""},
    {"former_name", "n:m_Old;d:text, with: colons;", true, kDefault, 0, "m_Old"},
    {"blank_before_colon", "f :EDIT;", false, kDefault, 0, ""},
    {"missing_semicolon", "f:EDIT;d:no end", false, kDefault | 0x1, 0, ""},
    {"semicolon_in_description", "d:one; two;", false, kDefault, 0, ""},
    {"two_char_key", "fx:EDIT;", false, kDefault, 0, ""},
};

class FieldMetadata : public testing::TestWithParam<MetadataCase> {};

TEST_P(FieldMetadata, ParsesFlagsAndRejectsMalformedItems) {
  const MetadataCase& c = GetParam();
  rc_test::BareField field;
  EXPECT_EQ(field.Initialize("m_Field", c.info, 0), c.ok);
  EXPECT_EQ(field.GetFlags(), c.flags);
  EXPECT_EQ(field.EditFlags(), c.editFlags);
  EXPECT_STREQ(field.GetPreviousName(), c.previousName);
  EXPECT_STREQ(field.GetInitString().c_str(), c.info);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldMetadata, testing::ValuesIn(kMetadataCases),
                         [](const testing::TestParamInfo<MetadataCase>& i) { return std::string(i.param.name); });

TEST(FieldDescriptor, InitFlagsApplyEvenWithoutMetadata) {
  struct Case {
    std::uint8_t init;
    std::uint32_t added;
  };
  constexpr Case kCases[] = {{0x02, 0x300}, {0x04, 0x500}, {0x08, 0x10000}};
  for (const Case& c : kCases) {
    rc_test::BareField field;
    ASSERT_TRUE(field.Initialize("m_F", "", c.init));
    EXPECT_EQ(field.GetFlags(), kDefault | c.added);
    EXPECT_TRUE(field.GetInitString().empty());
  }
  rc_test::BareField in;
  in.Initialize("m_In", "", 0x02);
  EXPECT_TRUE(in.IsPropertyIn());
  EXPECT_FALSE(in.IsPropertyOut());
}

TEST(FieldDescriptor, FreshDescriptorHasDefaults) {
  rc_test::BareField field;
  EXPECT_EQ(field.GetFlags(), 0x40080004u);
  EXPECT_EQ(field.Precision(), 6);
  EXPECT_TRUE(field.CmpName(nullptr));
  field.Initialize("m_X", "", 0);
  EXPECT_FALSE(field.CmpName(nullptr));
  EXPECT_TRUE(field.CmpName("m_X"));
  EXPECT_FALSE(field.CmpName("m_x"));
}

TEST(FieldDescriptor, VirtualFieldTakesSimpleBitAndEditorFlagsUnlessOverride) {
  rc_test::BareField destination;
  destination.Initialize("m_D", "f:SIMPLE;e:SLIDER;", 0);
  rc_test::BareField plain;
  plain.Initialize("m_P", "e:COMBO;", 0);
  EXPECT_FALSE(plain.OverwriteVirtualFieldFlags(&destination));
  EXPECT_EQ(plain.EditFlags(), 0x2u);

  rc_test::BareField virt;
  virt.Initialize("m_V", "e:COMBO;", 0x08);
  EXPECT_TRUE(virt.OverwriteVirtualFieldFlags(&destination));
  EXPECT_EQ(virt.EditFlags(), destination.EditFlags());
  EXPECT_TRUE(virt.GetFlags() & RTTI_FLAG_SIMPLE);

  rc_test::BareField keep;
  keep.Initialize("m_K", "e:COMBO OVERRIDE;", 0x08);
  EXPECT_TRUE(keep.OverwriteVirtualFieldFlags(&destination));
  EXPECT_EQ(keep.EditFlags(), 0x2u | 0x100000u);
  EXPECT_TRUE(keep.GetFlags() & RTTI_FLAG_SIMPLE);
}

TEST(FieldDescriptor, BaseRefusesVirtualDestinationsWithAMessage) {
  rc_test::BareField field(RTTI_TYPE_FLOAT);
  field.Initialize("m_F", "", 0);
  EXPECT_FALSE(field.AddVirtualFieldDestination(&field, 0, nullptr));
  kvl::string_base<char> errors;
  EXPECT_FALSE(field.AddVirtualFieldDestination(&field, 0, &errors));
  EXPECT_STREQ(errors.c_str(), "Adding virtual field not supported! Field 'm_F' of type 'RTTI_TYPE_FLOAT'\n");
}

}  // namespace
