#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Prefab/PrefabPropertySet.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/StaticPropertySet.h"

namespace {

using cbs::prop::IProperty;
using cbs::prop::PropertyList;
using cbs::prop::StaticPropertySet;

// Derived class declares input A, output B and a plain int; its base declares output C.
struct PropHolder : CRTTIObject {
  explicit PropHolder(CRTTI* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return m_Class; }

  CRTTI* m_Class;
  cbs::prop::PropertyIn<float> a{1.f};
  cbs::prop::PropertyOut<int> b{2};
  int plain = 0;
  cbs::prop::PropertyOut<mtx34> c;
};

// Answers another object's properties, as proxies do.
struct ProxyHolder : CRTTIObject {
  CRTTI* GetRTTI() const override { return nullptr; }
  const CRTTIObject* GetPropertySetRttiObject() const override { return target; }
  const CRTTIObject* target = nullptr;
};

template <class T>
int HolderOffset(T PropHolder::*member, std::ptrdiff_t inner) {
  PropHolder o(nullptr);
  return static_cast<int>(reinterpret_cast<const char*>(&(o.*member)) + inner -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&o)));
}

struct StaticPropertySetTest : testing::Test {
  std::unique_ptr<CRTTI> base = std::make_unique<CRTTI>("PropTestBase", nullptr, EMem::MEM_UNKNOWN);
  std::unique_ptr<CRTTI> cls = std::make_unique<CRTTI>("PropTestDerived", base.get(), EMem::MEM_UNKNOWN);
  PropHolder holder{cls.get()};
  StaticPropertySet set;
  kvl::pstring nameA{"m_A"}, nameB{"m_B"}, nameC{"m_C"}, namePlain{"m_Plain"}, nameNone{"m_None"};

  template <class T>
  void Add(CRTTI& to, int offset, const char* name, std::uint8_t kind) {
    auto* f = new CRTTIFieldTypedNative<T, CRTTIFieldTyped<T>>(offset);
    ASSERT_TRUE(f->Initialize(name, "", kind));
    to.AddField(f);
  }
  void SetUp() override {
    Add<float>(*cls, HolderOffset(&PropHolder::a, sizeof(void*)), "m_A", 3);
    Add<int>(*cls, HolderOffset(&PropHolder::b, sizeof(void*)), "m_B", 5);
    Add<int>(*cls, HolderOffset(&PropHolder::plain, 0), "m_Plain", 0);
    Add<mtx34>(*base, HolderOffset(&PropHolder::c, 16), "m_C", 5);
  }
  void TearDown() override {
    cls->Shutdown();
    base->Shutdown();
  }
};

TEST_F(StaticPropertySetTest, ListsDerivedThenBaseAfterExistingEntries) {
  PropertyList list;
  cbs::prop::PropertyOut<int> earlier;
  list.push_back(&earlier);
  set.GetProperties(&holder, list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], &earlier);
  EXPECT_EQ(list[1], &holder.a);
  EXPECT_EQ(list[2], &holder.b);
  EXPECT_EQ(list[3], &holder.c);
  set.GetProperties(nullptr, list);
  EXPECT_EQ(list.size(), 4u);
}

TEST_F(StaticPropertySetTest, FindsByPooledNameOnly) {
  EXPECT_EQ(set.GetProperty(&holder, nameA), &holder.a);
  EXPECT_EQ(set.GetProperty(&holder, nameC), &holder.c);
  EXPECT_EQ(set.GetProperty(&holder, nameNone), nullptr);
  EXPECT_EQ(set.GetProperty(&holder, namePlain), nullptr);
  EXPECT_EQ(set.GetProperty(nullptr, nameA), nullptr);
}

TEST_F(StaticPropertySetTest, CachedLookupFillsTheIndexThenUsesIt) {
  std::uint16_t index = 0xFFFF;
  EXPECT_EQ(set.GetProperty(&holder, nameB, index), &holder.b);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(set.GetProperty(&holder, nameB, index), &holder.b);
  EXPECT_EQ(index, 1u);
}

TEST_F(StaticPropertySetTest, StaleCachedIndexAnswersNullAndStays) {
  struct Case {
    const char* name;
    std::uint16_t index;
  };
  const Case kCases[] = {{"out_of_range", 40}, {"other_name", 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::uint16_t index = c.index;
    EXPECT_EQ(set.GetProperty(&holder, nameB, index), nullptr);
    EXPECT_EQ(index, c.index);
  }
  std::uint16_t plainIndex = 0xFFFF;  // a same-named field that is no property ends the search
  EXPECT_EQ(set.GetProperty(&holder, namePlain, plainIndex), nullptr);
  EXPECT_EQ(plainIndex, 2u);
}

TEST_F(StaticPropertySetTest, AsksThePropertySetHolder) {
  ProxyHolder proxy;
  proxy.target = &holder;
  EXPECT_EQ(set.GetProperty(&proxy, nameB), &holder.b);
}

TEST_F(StaticPropertySetTest, OwnerDestroyedWithoutPrefabSetDoesNothing) {
  set.OnOwnerDestroyed(&holder, nullptr);
  cbs::PrefabPropertySet prefabSet;
  set.OnOwnerDestroyed(nullptr, &prefabSet);
  EXPECT_FLOAT_EQ(holder.a.GetValue(), 1.f);
}

struct OtherPropertySet final : cbs::prop::IPropertySet {
  void GetProperties(const CRTTIObject*, PropertyList&) const override {}
  IProperty* GetProperty(const CRTTIObject*, const kvl::pstring&, std::uint16_t&) const override { return nullptr; }
  IProperty* GetProperty(const CRTTIObject*, const kvl::pstring&) const override { return nullptr; }
  void OnOwnerDestroyed(CRTTIObject*, const cbs::PrefabPropertySet*) const override {}
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const IPropertySet&) const override {
    return {};
  }
};

TEST_F(StaticPropertySetTest, ClassWriterCompare) {
  StaticPropertySet other;
  EXPECT_TRUE(set.ClassWriterCompare(cls.get(), base.get(), other).empty());
  OtherPropertySet foreign;
  const kvl::string_base<char> report = set.ClassWriterCompare(nullptr, nullptr, foreign);
  const std::string text(report.c_str());
  EXPECT_EQ(text.rfind("Mismatch in type! LHS: ", 0), 0u);
  EXPECT_NE(text.find("RHS is not an instance of StaticPropertySet class\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
