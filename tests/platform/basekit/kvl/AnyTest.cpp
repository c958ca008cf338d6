#include <cstdint>
#include <cstring>
#include <typeinfo>

#include <gtest/gtest.h>

#include "platform/basekit/kvl/any.h"
#include "tests/platform/basekit/kvl/StringTestPrint.h"

namespace {

using Any = kvl::any<3>;
using String = kvl::string_base<char>;
using WString = kvl::string_base<wchar16>;

template <class T>
class AnyTypes : public ::testing::Test {};

// Each holdable type with a sample value; clones compare equal byte for byte.
template <class T>
T Sample() {
  if constexpr (std::is_same_v<T, std::nullptr_t>) return nullptr;
  else if constexpr (std::is_same_v<T, bool>) return true;
  else if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(7);
  else if constexpr (std::is_same_v<T, vec2>) return vec2{1.f, 2.f};
  else if constexpr (std::is_same_v<T, vec3>) return vec3{1.f, 2.f, 3.f};
  else if constexpr (std::is_same_v<T, vec4>) return vec4{1.f, 2.f, 3.f, 4.f};
  else if constexpr (std::is_same_v<T, quat>) return quat{0.f, 0.f, 0.f, 1.f};
  else return T{};
}

using PlainTypes = ::testing::Types<std::nullptr_t, char, unsigned char, bool, short, unsigned short, int,
                                    unsigned int, float, double, long long, unsigned long long, vec2, vec3,
                                    vec4, quat, aabb, mtx34, mtx44>;
TYPED_TEST_SUITE(AnyTypes, PlainTypes);

TYPED_TEST(AnyTypes, HoldsClonesAndReportsItsType) {
  const TypeParam value = Sample<TypeParam>();
  Any a(value);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a.type(), typeid(TypeParam));
  EXPECT_EQ(a.helper()->type(), typeid(TypeParam));
  ASSERT_NE(a.template get<TypeParam>(), nullptr);
  EXPECT_EQ(std::memcmp(a.template get<TypeParam>(), &value, sizeof(TypeParam)), 0);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.template get<TypeParam>()) % alignof(TypeParam), 0u);
  Any c = a.clone();
  ASSERT_TRUE(c.has_value());
  EXPECT_NE(c.helper(), a.helper());
  EXPECT_EQ(std::memcmp(c.template get<TypeParam>(), &value, sizeof(TypeParam)), 0);
}

TEST(Any, SameLayoutDifferentTypes) {
  struct Pair { const std::type_info& a; const std::type_info& b; };
  const Pair kPairs[] = {{Any(1ll).type(), Any(1ull).type()},
                         {Any('c').type(), Any(static_cast<unsigned char>('c')).type()},
                         {Any(vec4{}).type(), Any(quat{}).type()}};
  for (const Pair& p : kPairs) EXPECT_NE(p.a, p.b);
  Any i(5);
  EXPECT_EQ(i.get<unsigned int>(), nullptr);
  EXPECT_EQ(i.get<float>(), nullptr);
}

TEST(Any, EveryValueHasItsOwnHelper) {
  Any b(true);
  Any m(mtx44{});
  EXPECT_NE(b.helper(), nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m.get<mtx44>()) % 16, 0u);
  Any m34(mtx34{});
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m34.get<mtx34>()) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(m34.get<mtx34>()) -
                reinterpret_cast<const unsigned char*>(m34.helper()), 16);
}

TEST(Any, CharPointerIsNotOwned) {
  static const char kText[] = "borrowed";
  Any a(kText);
  EXPECT_EQ(a.type(), typeid(const char*));
  Any c = a.clone();
  EXPECT_EQ(*c.get<const char*>(), kText);
  c = Any();
  EXPECT_EQ(*a.get<const char*>(), kText);
  EXPECT_STREQ(kText, "borrowed");
}

TEST(Any, StringsAreDeepCopies) {
  Any a(String("a string long enough for the heap"));
  Any c = a.clone();
  String* original = a.get<String>();
  String* copy = c.get<String>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(original->pointer(), copy->pointer());
  original->append("!", 1);
  EXPECT_EQ(*copy, "a string long enough for the heap");
  a = Any();
  EXPECT_EQ(*copy, "a string long enough for the heap");

  Any w(WString(u"wide text"));
  Any wc = w.clone();
  EXPECT_EQ(wc.type(), typeid(WString));
  EXPECT_EQ(*wc.get<WString>(), *w.get<WString>());
  EXPECT_NE(wc.get<WString>()->pointer(), w.get<WString>()->pointer());
}

TEST(Any, StringConstClones) {
  String inlineText("abc");
  Any a{kvl::string_const<char>(inlineText)};  // a reference word to inlineText
  kvl::string_const<char> inlineWord;
  inlineWord.set_word(0x0400000000636261ull);  // "abc" inside the word itself
  Any b(inlineWord);
  Any bc = b.clone();
  const auto* source = b.get<kvl::string_const<char>>();
  const auto* cloned = bc.get<kvl::string_const<char>>();
  EXPECT_EQ(cloned->word() >> 56, 0x11u);
  EXPECT_EQ(static_cast<const void*>(cloned->c_str()), static_cast<const void*>(source));
  EXPECT_EQ(*cloned, "abc");

  String heap("pointer form text");
  Any p{kvl::string_const<char>(heap)};
  Any pc = p.clone();
  EXPECT_EQ(pc.get<kvl::string_const<char>>()->word(), heap.word());
  EXPECT_TRUE(a.has_value());
}

TEST(Any, PooledHandleCopiedUnchanged) {
  kvl::pstring ps("pooled in any");
  Any a(ps);
  Any c = a.clone();
  EXPECT_EQ(c.get<kvl::pstring>()->word(), ps.word());
}

TEST(Any, AssignDestroysOldHelperOnce) {
  Any a(String("first value on the heap"));
  const auto* firstHelper = a.helper();
  Any temp(String("second value on the heap"));
  const auto* secondHelper = temp.helper();
  a = std::move(temp);
  EXPECT_NE(a.helper(), firstHelper);
  EXPECT_EQ(a.helper(), secondHelper);
  EXPECT_EQ(*a.get<String>(), "second value on the heap");
  EXPECT_FALSE(temp.has_value());  // NOLINT: spent
  Any empty;
  EXPECT_EQ(empty.type(), typeid(void));
  EXPECT_FALSE(empty.clone().has_value());
}

}  // namespace
