#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/EnumRegistry.h"

namespace {

// Kind-only descriptors: the variant asks a field nothing but its kind (and enumeration).
template <class T>
struct VariantKind : CRTTIFieldTyped<T> {
  void Get(const CRTTIObject*, T&) const override {}
  void Set(CRTTIObject*, typename CRTTIFieldTyped<T>::SetArg) const override {}
};
struct VariantStringKind : CRTTIFieldString {
  void Get(const CRTTIObject*, kvl::string_base<char>&) const override {}
  void Set(CRTTIObject*, kvl::string_const<char>) const override {}
};
struct VariantEnumKind : CRTTIFieldEnumT<int> {
  void Get(const CRTTIObject*, int&) const override {}
  void Set(CRTTIObject*, int) const override {}
};

std::string VariantText(const CRTTIField::Variant& v, const CRTTIField& f) {
  const kvl::string_base<char> s = v.ToString(&f);
  return std::string(s.c_str(), s.length());
}

TEST(FieldVariantTest, TextFormsByKind) {
  VariantKind<float> f;
  VariantKind<double> d;
  VariantKind<bool> b;
  VariantKind<vec3> v3;
  VariantKind<int> i;
  CRTTIField::Variant v;
  v.Set(0.5f);
  EXPECT_EQ(VariantText(v, f), "0.500000");
  v.Set(0.5);
  EXPECT_EQ(VariantText(v, d), "0.5000000000");
  v.FromString(&b, kvl::string_base<char>("7"));
  EXPECT_EQ(VariantText(v, b), "1");
  v.FromString(&b, kvl::string_base<char>("true"));
  EXPECT_EQ(VariantText(v, b), "0");
  v.FromString(&v3, kvl::string_base<char>("1 2"));
  EXPECT_EQ(v.Get<vec3>(), vec3(1.f, 2.f, 0.f));
  v.FromString(&i, kvl::string_base<char>("-12abc"));
  EXPECT_EQ(v.Get<int>(), -12);
  EXPECT_EQ(VariantText(v, i), "-12");
}

TEST(FieldVariantTest, EnumValuesWithoutANameUseTheirNumber) {
  static const char kName[] = "FaVariantEnum";
  static const rtti::EnumTypeEntry kEntries[] = {{1, "One", ""}};
  static rtti::EnumType type;
  type.m_TypeName = kName;
  type.m_Entries = kEntries;
  type.m_EntryCount = 1;
  rtti::RegisterEnum(&type);
  {
    VariantEnumKind e;
    e.SetEnumName(kvl::pstring(kName));
    CRTTIField::Variant v;
    v.Set(1);
    EXPECT_EQ(VariantText(v, e), "One");
    v.Set(-5);
    EXPECT_EQ(VariantText(v, e), "-5");
    v.Set(0);
    v.FromString(&e, kvl::string_base<char>("-5"));
    EXPECT_EQ(v.Get<int>(), -5);
    v.FromString(&e, kvl::string_base<char>("One"));
    EXPECT_EQ(v.Get<int>(), 1);
  }
  rtti::UnregisterEnum(&type);
}

TEST(FieldVariantTest, BuffersNeedRoomForTheWholeValue) {
  VariantKind<mtx44> m;
  CRTTIField::Variant v;
  v.Set(mtx44());
  char buf[64];
  EXPECT_EQ(v.ToBuffer(buf, 63, &m), 0u);
  EXPECT_EQ(v.ToBuffer(buf, 64, &m), 64u);
  CRTTIField::Variant back;
  EXPECT_EQ(back.FromBuffer(buf, 63, &m), 0u);
  EXPECT_EQ(back.FromBuffer(buf, 64, &m), 64u);
  EXPECT_TRUE(back.IsEqual(v, &m));
}

TEST(FieldVariantTest, StringsAreOwnedCopies) {
  VariantStringKind s;
  CRTTIField::Variant v;
  v.FromString(&s, kvl::string_base<char>("a longer text than inline storage"));
  alignas(8) char buf[8];
  ASSERT_EQ(v.ToBuffer(buf, 8, &s), 8u);
  auto* copy = reinterpret_cast<kvl::string_base<char>*>(buf);
  EXPECT_STREQ(copy->c_str(), "a longer text than inline storage");
  CRTTIField::Variant back;
  EXPECT_EQ(back.FromBuffer(buf, 8, &s), 8u);
  EXPECT_TRUE(back.IsEqual(v, &s));
  copy->~string_base();
  back.Release(RTTI_TYPE_STRING);
  v.Release(RTTI_TYPE_STRING);
}

TEST(FieldVariantTest, LongIsStoredAsFourBytes) {
  CRTTIField::Variant v;
  v.Set(static_cast<long long>(-1));
  v.Set(7L);
  EXPECT_EQ(v.Get<int>(), 7);
  EXPECT_EQ(v.Get<long long>() >> 32, -1);  // bytes 4 to 7 keep their contents
  v.Set(nullptr);
  EXPECT_EQ(v.Get<long long>(), 0);
}

TEST(FieldVariantTest, NanComponentsCompareEqual) {
  VariantKind<float> f;
  CRTTIField::Variant a, b;
  a.Set(std::numeric_limits<float>::quiet_NaN());
  b.Set(1.0f);
  EXPECT_TRUE(a.IsEqual(b, &f));
  b.Set(2.0f);
  a.Set(1.0f);
  EXPECT_FALSE(a.IsEqual(b, &f));
}

}  // namespace
