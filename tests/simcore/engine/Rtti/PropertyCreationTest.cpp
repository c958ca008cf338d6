#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "simcore/engine/Rtti/PropertyCreation.h"

namespace {

using cbs::PrefabProperty;
using cbs::prop::IProperty;
using cbs::prop::PropertyTyped;

using StringVector =
    kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>;
using IntVector = kvl::vector<int, kvl::vector_allocators::heap_allocator<int>, 2>;

PrefabProperty Describe(std::uint8_t bits, const char* text = "") {
  PrefabProperty d;
  d.SetPropertyType(bits);
  d.SetValue(text);
  return d;
}

// One container per test, with every created object destroyed again by the same walk.
struct PropertyCreationTest : testing::Test {
  CExternalRTTIFieldsContainter* container = CExternalRTTIFieldsContainter::Create(512);
  void TearDown() override { CExternalRTTIFieldsContainter::Release(container); }

  template <class T>
  T CreatedValue(const PrefabProperty& d) {
    std::uint32_t offset = 8;
    IProperty* p = cbs::CreatePropertyOfType<T>(d, offset, container);
    T value = static_cast<PropertyTyped<T>*>(p)->GetValue();
    offset = 8;
    cbs::DestroyPropertyOfType<T>(d, offset, container);
    return value;
  }
};

TEST_F(PropertyCreationTest, KindFromPropertyTypeBits) {
  struct Case {
    const char* name;
    std::uint8_t bits;
    std::uint8_t flags;
  };
  constexpr Case kCases[] = {{"in_out_callback", 0x13, 15}, {"in_out", 3, 7},       {"in_callback", 0x11, 3},
                             {"in", 1, 3},                  {"out_callback", 0x12, 13}, {"out", 2, 5},
                             {"no_role", 0, 5},             {"callback_only", 0x10, 5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PrefabProperty d = Describe(c.bits);
    std::uint32_t offset = 8;
    IProperty* p = cbs::CreatePropertyOfType<float>(d, offset, container);
    EXPECT_EQ(p->GetFlags(), c.flags);
    EXPECT_EQ(offset, 8u + cbs::PropertyObjectSize<float>(c.bits));
    offset = 8;
    cbs::DestroyPropertyOfType<float>(d, offset, container);
  }
}

TEST_F(PropertyCreationTest, ObjectsFollowEachOtherFromOffsetEight) {
  const PrefabProperty first = Describe(2, "7");
  const PrefabProperty second = Describe(1, "1.5");
  std::uint32_t offset = 8;
  IProperty* a = cbs::CreatePropertyOfType<unsigned int>(first, offset, container);
  const std::uint32_t afterFirst = offset;
  IProperty* b = cbs::CreatePropertyOfType<double>(second, offset, container);
  EXPECT_EQ(reinterpret_cast<char*>(a), container->GetBase() + 8);
  EXPECT_EQ(reinterpret_cast<char*>(b), container->GetBase() + ((afterFirst + 7) / 8 * 8));
  // The value sits one pointer behind each object, where external fields look for it.
  EXPECT_EQ(reinterpret_cast<const char*>(&static_cast<PropertyTyped<double>*>(b)->GetValue()),
            reinterpret_cast<char*>(b) + sizeof(void*));
  offset = 8;
  cbs::DestroyPropertyOfType<unsigned int>(first, offset, container);
  cbs::DestroyPropertyOfType<double>(second, offset, container);
}

TEST_F(PropertyCreationTest, MatricesAlignTo16) {
  const PrefabProperty d = Describe(2);
  std::uint32_t offset = 20;
  IProperty* p = cbs::CreatePropertyOfType<mtx34>(d, offset, container);
  EXPECT_EQ(reinterpret_cast<char*>(p), container->GetBase() + 32);
  offset = 20;
  cbs::DestroyPropertyOfType<mtx34>(d, offset, container);
}

TEST_F(PropertyCreationTest, InitialValuesFromText) {
  EXPECT_EQ(CreatedValue<unsigned int>(Describe(2, "12abc")), 12u);
  EXPECT_EQ(CreatedValue<unsigned int>(Describe(2, "abc")), 0u);
  EXPECT_EQ(CreatedValue<unsigned int>(Describe(2, "")), 0u);
  EXPECT_FLOAT_EQ(CreatedValue<float>(Describe(2, "1e3")), 1000.f);
  EXPECT_FLOAT_EQ(CreatedValue<float>(Describe(2, " 2.5")), 2.5f);
  EXPECT_EQ(std::string(CreatedValue<kvl::string_base<char>>(Describe(2, "a b")).c_str()), "a b");
  EXPECT_TRUE(CreatedValue<kvl::string_base<char>>(Describe(2, "")).empty());
  EXPECT_TRUE(CreatedValue<IntVector>(Describe(2, "1;2;3")).empty());
}

TEST_F(PropertyCreationTest, StringVectorSplitsAtSeparators) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  };
  const Case kCases[] = {{"a;b", {"a", "b"}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a"}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const StringVector v = CreatedValue<StringVector>(Describe(2, c.text));
    ASSERT_EQ(v.size(), c.want.size());
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(std::string(v[i].c_str()), c.want[i]);
  }
}

}  // namespace
