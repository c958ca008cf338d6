#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTILocalField.h"
#include "simcore/engine/Rtti/CRTTILocalFieldEnum.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "simcore/engine/Rtti/CStringVariant.h"

namespace {

std::string VarText(const CStringVariant& v) { return std::string(v.GetValue().c_str(), v.GetValue().length()); }

CStringVariant VarHolding(const char* text) {
  CStringVariant v;
  v.SetValue(text);
  return v;
}

struct VarSetupCase {
  const char* name;
  const char* text;
  ERTTIType type;
  const char* want;
};

const VarSetupCase kVarSetupCases[] = {
    {"float_unparsable_kept", "abc", RTTI_TYPE_FLOAT, "abc"},
    {"int_normalised", "7.9", RTTI_TYPE_INT, "7"},
    {"int_same_form_kept", "7", RTTI_TYPE_INT, "7"},
    {"float_normalised", "1.5", RTTI_TYPE_FLOAT, "1.500000"},
    {"double_ten_decimals", "0.5", RTTI_TYPE_DOUBLE, "0.5000000000"},
    {"bool_nonzero", "5", RTTI_TYPE_BOOL, "1"},
    {"zero_is_the_start_value", "0.0", RTTI_TYPE_FLOAT, "0.0"},
    {"vec3_missing_component", "1 2", RTTI_TYPE_VEC3, "1.000000 2.000000 0.000000"},
    {"string_proxy", "any text", RTTI_TYPE_STRING, "any text"},
};

TEST(StringVariantTest, SetupParsesAndNormalisesOnlyChangedValues) {
  for (const VarSetupCase& c : kVarSetupCases) {
    SCOPED_TRACE(c.name);
    CStringVariant v = VarHolding(c.text);
    v.Setup(c.type);
    ASSERT_NE(v.GetProxy(), nullptr);
    EXPECT_EQ(v.GetProxy()->GetType(), c.type);
    EXPECT_STREQ(v.GetProxy()->GetName(), "m_ProxyField");
    EXPECT_EQ(VarText(v), c.want);
  }
}

TEST(StringVariantTest, TypesWithoutAProxyStayPlainText) {
  const ERTTIType types[] = {RTTI_TYPE_MTX34, RTTI_TYPE_PSTRING, RTTI_TYPE_WSTRING};
  for (ERTTIType type : types) {
    CStringVariant v = VarHolding("1 2 3");
    v.Setup(type);
    EXPECT_EQ(v.GetProxy(), nullptr);
    v.SetValue("4.5");
    EXPECT_EQ(VarText(v), "4.5");
  }
}

TEST(StringVariantTest, NullFieldGivesAStringProxy) {
  CStringVariant v = VarHolding("x");
  v.Setup(static_cast<const CRTTIField*>(nullptr));
  ASSERT_NE(v.GetProxy(), nullptr);
  EXPECT_EQ(v.GetProxy()->GetType(), RTTI_TYPE_STRING);
}

TEST(StringVariantTest, SetValueFollowsTheProxy) {
  CStringVariant v;
  v.Setup(RTTI_TYPE_INT);
  v.SetValue("12abc");
  EXPECT_EQ(VarText(v), "12");
  auto* proxy = static_cast<CRTTILocalFieldT<int, CRTTIFieldTyped<int>>*>(v.GetProxy());
  int out = 0;
  proxy->Get(out);
  EXPECT_EQ(out, 12);
  // Writing the proxy rewrites the text.
  proxy->Set(40);
  EXPECT_EQ(VarText(v), "40");
}

TEST(StringVariantTest, ProxyTakesTheMetadataAndEditorDefaults) {
  CStringVariant plain;
  plain.Setup(RTTI_TYPE_BOOL);
  EXPECT_TRUE(plain.GetProxy()->IsEditable());  // the default "e:EDIT;f:EDIT;"
  EXPECT_EQ(plain.GetProxy()->GetEditFlags(), 0x1u);

  static const char kNoEditorItem[] = "f:EDIT;";
  CStringVariant box;
  box.SetProxyInitString(kNoEditorItem);
  box.Setup(RTTI_TYPE_BOOL);
  EXPECT_EQ(box.GetProxy()->GetEditFlags(), 0x8u);  // CHECKBOX stays without an e item

  static const char kInfo[] = "f:EXPOSE;r:2;";
  CStringVariant v = VarHolding("0.25");
  v.SetProxyInitString(kInfo);
  v.Setup(RTTI_TYPE_DOUBLE);
  EXPECT_TRUE(v.GetProxy()->IsExposed());
  EXPECT_EQ(VarText(v), "0.25");
}

TEST(StringVariantTest, CopiesShareNoProxy) {
  CStringVariant a = VarHolding("3");
  a.Setup(RTTI_TYPE_INT);
  CStringVariant b(a);
  EXPECT_EQ(b.GetProxy(), nullptr);
  EXPECT_EQ(VarText(b), "3");
  CStringVariant c;
  c.Setup(RTTI_TYPE_FLOAT);
  c = a;
  EXPECT_EQ(c.GetProxy(), nullptr);
  EXPECT_EQ(VarText(c), "3");
  a.SetValue("5");
  EXPECT_EQ(VarText(c), "3");
}

}  // namespace

namespace {

// An enum field of the registered enumeration, used only for its enumeration name.
struct VarEnumSource : CRTTIFieldEnumT<int> {
  void Get(const CRTTIObject*, int&) const override {}
  void Set(CRTTIObject*, int) const override {}
};

TEST(StringVariantTest, EnumSetupResolvesNamesOfTheFieldsEnumeration) {
  static const char kEnumName[] = "FaVariantLevels";
  static const rtti::EnumTypeEntry kEntries[] = {{10, "Ten", ""}, {20, "Twenty", ""}};
  static rtti::EnumType type;
  type.m_TypeName = kEnumName;
  type.m_Entries = kEntries;
  type.m_EntryCount = 2;
  rtti::RegisterEnum(&type);
  {
    VarEnumSource source;
    source.SetEnumName(kvl::pstring(kEnumName));
    CStringVariant v = VarHolding("Twenty");
    v.Setup(&source);
    ASSERT_NE(v.GetProxy(), nullptr);
    EXPECT_EQ(v.GetProxy()->GetType(), RTTI_TYPE_ENUM);
    auto* proxy = static_cast<CRTTILocalFieldEnum<int>*>(v.GetProxy());
    int value = 0;
    proxy->Get(value);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(VarText(v), "Twenty");
    v.SetValue("Ten");
    proxy->Get(value);
    EXPECT_EQ(value, 10);
  }
  rtti::UnregisterEnum(&type);
}

}  // namespace
