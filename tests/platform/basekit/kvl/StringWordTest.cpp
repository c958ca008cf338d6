// The one-word encoding: forms, transitions between them, and who owns which storage.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/basekit/kvl/string.h"
#include "tests/platform/basekit/kvl/StringTestPrint.h"

namespace {

using kvl::string_base;
using kvl::string_const;
using kvl::temp_string_base;

using String = string_base<char>;
using WString = string_base<wchar16>;

std::uint8_t TopByte(const kvl::string_word<char>& s) { return static_cast<std::uint8_t>(s.word() >> 56); }

// A word whose bytes are exactly `bytes` in memory order.
std::uint64_t WordOf(const void* object) {
  std::uint64_t w;
  std::memcpy(&w, object, 8);
  return w;
}

TEST(StringWord, EmptyWords) {
  String s;
  EXPECT_EQ(s.word(), 0x0700000000000000ull);
  EXPECT_EQ(WordOf(&s), 0x0700000000000000ull);
  EXPECT_TRUE(s.empty());
  EXPECT_STREQ(s.c_str(), "");
  WString w;
  EXPECT_EQ(w.word(), 0x0300000000000000ull);
  EXPECT_EQ(w.length(), 0u);
  String fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.word(), 0x0700000000000000ull);
}

TEST(StringWord, InlineUpToSevenCharacters) {
  struct Case { const char* text; std::uint64_t word; };
  constexpr Case kCases[] = {
      {"a", 0x0600000000000061ull},
      {"abc", 0x0400000000636261ull},
      {"abcdefg", 0x0067666564636261ull},  // byte 7 (spare 0) is the terminator
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    String s(c.text);
    EXPECT_EQ(s.word(), c.word);
    EXPECT_TRUE(s.is_inline());
    EXPECT_EQ(s.length(), std::strlen(c.text));
    EXPECT_STREQ(s.c_str(), c.text);
    EXPECT_EQ(static_cast<const void*>(s.c_str()), static_cast<const void*>(&s));
  }
}

TEST(StringWord, EighthCharacterMovesToHeap) {
  String s("abcdefg");
  s.push_back('h');
  EXPECT_FALSE(s.is_inline());
  EXPECT_EQ(s.kind(), kvl::kStringKindHeap);
  EXPECT_EQ(s.length(), 8u);
  EXPECT_EQ(kvl::string_word<char>::header_of(s.pointer())[0], 8u);
  EXPECT_GE(s.capacity(), 8u);
  EXPECT_STREQ(s.c_str(), "abcdefgh");
  String direct("abcdefgh");
  EXPECT_EQ(direct.kind(), kvl::kStringKindHeap);
  EXPECT_EQ(TopByte(direct), 0x20);
}

TEST(StringWord, WideInlineUpToThreeCharacters) {
  WString three(u"xyz");
  EXPECT_TRUE(three.is_inline());
  EXPECT_EQ(three.word(), 0x0000007A00790078ull);  // bytes 6 and 7 form the terminator
  EXPECT_EQ(three.c_str()[3], 0);
  WString one(u"\u00E9");
  EXPECT_EQ(one.word(), 0x02000000000000E9ull);
  WString four(u"wxyz");
  EXPECT_FALSE(four.is_inline());
  EXPECT_EQ(four.length(), 4u);
  EXPECT_EQ(std::u16string_view(four.c_str()), u"wxyz");
  three.push_back(u'!');
  EXPECT_FALSE(three.is_inline());
  EXPECT_EQ(std::u16string_view(three.c_str()), u"xyz!");
}

TEST(StringWord, NullPointerFormsReadAsEmpty) {
  for (std::uint64_t w : {0x2000000000000000ull, 0x5500000000000000ull, 0x1100000000000000ull}) {
    SCOPED_TRACE(w);
    string_const<char> c;
    c.set_word(w);
    EXPECT_EQ(c.length(), 0u);
    EXPECT_TRUE(c.empty());
    EXPECT_STREQ(c.c_str(), "");
    EXPECT_EQ(kvl::string_end_ptr(c), nullptr);
    EXPECT_EQ(kvl::string_view_from_string(c).length(), 0u);
    String piece;
    kvl::string_substr(c, piece, 0, 5);
    EXPECT_STREQ(piece.c_str(), "");
  }
}

TEST(StringWord, ReferenceWordsFromCStrings) {
  static const char kText[] = "a literal longer than seven";
  string_const<char> c(kText);
  EXPECT_EQ(TopByte(c), 0x11);
  EXPECT_EQ(c.c_str(), kText);
  EXPECT_EQ(c.length(), sizeof(kText) - 1);
  EXPECT_EQ(c.capacity(), 0u);
  string_const<char> none(static_cast<const char*>(nullptr));
  EXPECT_TRUE(none.empty());
}

TEST(StringWord, FirstWriteToReferenceTakesOwnStorage) {
  char text[] = "shared text";
  String s;
  s.set_word(kvl::kStringReferenceTag | reinterpret_cast<std::uintptr_t>(text));
  s.append("", 0);  // appending nothing keeps even a reference untouched
  EXPECT_EQ(TopByte(s), 0x11);
  s.append("!", 1);
  EXPECT_EQ(s.kind(), kvl::kStringKindHeap);
  EXPECT_STREQ(s.c_str(), "shared text!");
  EXPECT_STREQ(text, "shared text");

  String small;
  small.set_word(kvl::kStringReferenceTag | reinterpret_cast<std::uintptr_t>("ab"));
  kvl::string_data_writable(small)[0] = 'X';  // a write never lands in the literal
  EXPECT_TRUE(small.is_inline());
  EXPECT_STREQ(small.c_str(), "Xb");
}

TEST(StringWord, ClearingAReferenceLeavesTheTextAlone) {
  static const char kText[] = "literal";
  String s;
  s.set_word(kvl::kStringReferenceTag | reinterpret_cast<std::uintptr_t>(kText));
  kvl::string_clear(s);
  EXPECT_TRUE(s.empty());
  EXPECT_STREQ(kText, "literal");
}

TEST(StringWord, StringConstFromStrings) {
  String inl("abc");
  string_const<char> c = kvl::string_const_from_string(inl);
  EXPECT_EQ(TopByte(c), 0x11);
  EXPECT_EQ(static_cast<const void*>(c.c_str()), static_cast<const void*>(&inl));
  EXPECT_EQ(c.length(), 3u);

  String heap("a heap string");
  string_const<char> h = kvl::string_const_from_string(heap);
  EXPECT_EQ(h.word(), heap.word());

  kvl::string_const_assign_from_string(h, h);  // same object: nothing happens
  EXPECT_EQ(h.word(), heap.word());
  kvl::string_const_assign_from_string(h, inl);
  EXPECT_EQ(h.c_str(), c.c_str());
}

TEST(StringWord, ViewsFromStrings) {
  String inl("abcd");
  kvl::string_view_base<char> v = kvl::string_view_from_string(inl);
  EXPECT_EQ(static_cast<const void*>(v.data()), static_cast<const void*>(&inl));
  EXPECT_EQ(v.length(), 4u);
  String heap("abcdefghij");
  v = kvl::string_view_from_string(heap);
  EXPECT_EQ(v.data(), heap.pointer());
  EXPECT_EQ(v.length(), 10u);
  kvl::string_view_base<char> fromNull = kvl::string_view_from_cstr(nullptr);
  EXPECT_EQ(fromNull.data(), nullptr);
  EXPECT_EQ(fromNull.length(), 0u);
}

TEST(StringWord, CopyAndMove) {
  String a("long enough for the heap");
  String b(a);
  EXPECT_NE(a.pointer(), b.pointer());
  EXPECT_EQ(a, b);
  const char* p = a.pointer();
  String c(std::move(a));
  EXPECT_EQ(c.pointer(), p);
  EXPECT_EQ(a.word(), 0x0700000000000000ull);  // NOLINT: moved-from is empty and valid
  a = "again";
  EXPECT_EQ(a, "again");
  b = std::move(c);
  EXPECT_EQ(b.pointer(), p);
  b = b;  // NOLINT: self-assignment keeps the text
  EXPECT_EQ(b, "long enough for the heap");
}

TEST(StringWord, AssignReusesStorageThatIsLargeEnough) {
  String s("a fairly long text here");
  const char* p = s.pointer();
  s = "shorter text";
  EXPECT_EQ(s.pointer(), p);
  EXPECT_EQ(s, "shorter text");
  s = "";
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.pointer(), p);
}

TEST(StringWord, AppendingOwnText) {
  String s("0123456");
  s.append(s.c_str(), s.length());  // the source moves to the heap while being read
  EXPECT_EQ(s, "01234560123456");
  s.append(s);
  EXPECT_EQ(s, "0123456012345601234560123456");
  s.append(s.c_str() + 2, 3);
  EXPECT_EQ(s, "0123456012345601234560123456234");
}

TEST(StringWord, InitEmptyPerAllocatorType) {
  struct Case { kvl::allocator_type type; std::uint64_t word; };
  constexpr Case kCases[] = {{0, 0x0700000000000000ull}, {2, 0x0700000000000000ull},
                             {3, 0x3300000000000000ull}, {5, 0x5500000000000000ull}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    String s;
    kvl::string_init_empty(s, c.type);
    EXPECT_EQ(s.word(), c.word);
    EXPECT_TRUE(s.empty());
    s.append("grows from empty", 16);
    EXPECT_EQ(s, "grows from empty");
  }
}

TEST(StringWord, PoolStorageIsWrittenInPlace) {
  String s;
  s.copy_construct(kvl::string_view_base<char>("pooled", 6), kvl::kAllocPool);
  EXPECT_EQ(TopByte(s), 0x55);
  const char* p = s.pointer();
  kvl::string_data_writable(s)[0] = 'P';
  EXPECT_EQ(s.pointer(), p);
  s.append(" and grown", 10);
  EXPECT_EQ(TopByte(s), 0x55);
  EXPECT_EQ(s, "Pooled and grown");
  String copy(s);
  EXPECT_NE(copy.pointer(), s.pointer());
}

// --- Temporary strings

TEST(TempString, LayoutAndBuffer) {
  temp_string_base<char, 240> t;
  const auto* base = reinterpret_cast<const unsigned char*>(&t);
  std::uint32_t length, capacity;
  std::memcpy(&length, base + 8, 4);
  std::memcpy(&capacity, base + 12, 4);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(capacity, 239u);
  EXPECT_EQ(TopByte(t), 0x44);
  EXPECT_EQ(static_cast<const void*>(t.pointer()), base + 16);
  EXPECT_TRUE(t.empty());

  t = "data/levels/start/level.scr";
  EXPECT_TRUE(t.in_buffer());
  std::memcpy(&length, base + 8, 4);
  EXPECT_EQ(length, 27u);
  EXPECT_STREQ(reinterpret_cast<const char*>(base + 16), "data/levels/start/level.scr");

  temp_string_base<wchar16, 248> w(u"wide path");
  std::memcpy(&capacity, reinterpret_cast<const unsigned char*>(&w) + 12, 4);
  EXPECT_EQ(capacity, 247u);
  EXPECT_EQ(w.length(), 9u);
}

TEST(TempString, FillsBufferThenOverflowsToHeap) {
  temp_string_base<char, 16> t;
  const char* buffer = t.pointer();
  for (int i = 0; i < 15; ++i) t.push_back(static_cast<char>('a' + i));
  EXPECT_TRUE(t.in_buffer());
  EXPECT_EQ(t.pointer(), buffer);
  t.push_back('p');
  EXPECT_FALSE(t.in_buffer());
  EXPECT_EQ(t.kind(), kvl::kStringKindHeap);
  EXPECT_EQ(t.sub_field(), kvl::kAllocTemp);
  EXPECT_EQ(t, "abcdefghijklmnop");
  // Destroying (here at scope end) frees the heap text, never the built-in buffer; the
  // sanitizer build checks both.
}

TEST(TempString, CopyAndMoveKeepTheBuffer) {
  String heap("a string living on the heap");
  temp_string_base<char, 64> t(heap);
  EXPECT_TRUE(t.in_buffer());
  EXPECT_EQ(t, heap);
  temp_string_base<char, 64> moved(std::move(t));
  EXPECT_TRUE(moved.in_buffer());
  EXPECT_TRUE(t.in_buffer());  // NOLINT: the source keeps its buffer, emptied
  EXPECT_TRUE(t.empty());
  String out(std::move(moved));
  EXPECT_EQ(out, "a string living on the heap");
  EXPECT_TRUE(moved.in_buffer());  // NOLINT
  EXPECT_TRUE(moved.empty());

  temp_string_base<char, 16> small;
  small = String("longer than fifteen characters");
  EXPECT_FALSE(small.in_buffer());
  String taken(std::move(small));  // heap text changes owner
  EXPECT_EQ(taken, "longer than fifteen characters");
  EXPECT_EQ(taken.sub_field(), 0u);
  EXPECT_TRUE(small.in_buffer());  // NOLINT
  small = "fits";
  EXPECT_TRUE(small.in_buffer());
}

TEST(TempString, ReserveExtraRoundsToTheGrowthStep) {
  temp_string_base<char, 256> t("0123456789");
  kvl::string_reserve_extra(t, 64, 100);  // 110 rounds to 128: still fits
  EXPECT_TRUE(t.in_buffer());
  kvl::string_reserve_extra(t, 64, 300);  // 310 rounds to 320
  EXPECT_FALSE(t.in_buffer());
  EXPECT_GE(t.capacity(), 320u);
  EXPECT_EQ(t, "0123456789");
}

// --- Pooled text

TEST(PooledString, SharedUntilTheFirstWrite) {
  kvl::pstring p("pooled text shared");
  kvl::pstring q(std::string_view("pooled text shared").data(), 18);
  EXPECT_EQ(p, q);
  EXPECT_EQ(p.c_str(), q.c_str());
  EXPECT_EQ(p.word() >> 56, 0x25u);

  String s(p.as_const());
  EXPECT_TRUE(s.is_pool_shared());
  EXPECT_EQ(s.pointer(), p.c_str());
  String t(s);
  EXPECT_EQ(t.pointer(), p.c_str());

  kvl::string_data_writable(s)[0] = 'P';
  EXPECT_FALSE(s.is_pool_shared());
  EXPECT_EQ(s, "Pooled text shared");
  EXPECT_STREQ(p.c_str(), "pooled text shared");

  t.append("!", 1);
  EXPECT_STREQ(p.c_str(), "pooled text shared");
  EXPECT_EQ(t, "pooled text shared!");
}

TEST(PooledString, WritersUnshareFirst) {
  kvl::pstring p("MixedCase Pooled");
  struct Case { const char* name; void (*write)(String&); const char* want; };
  const Case kCases[] = {
      {"lowercase", [](String& s) { kvl::string_make_lowercase(s); }, "mixedcase pooled"},
      {"lowercase_2", [](String& s) { kvl::string_make_lowercase_2(s); }, "mixedcase pooled"},
      {"erase", [](String& s) { s.erase(0, 5); }, "Case Pooled"},
      {"replace", [](String& s) { s.replace_all('o', '0'); }, "MixedCase P00led"},
      {"chop", [](String& s) { s.chop(7); }, "MixedCase"},
      {"insert", [](String& s) { s.insert(0, "+", 1); }, "+MixedCase Pooled"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    String s(p.as_const());
    ASSERT_TRUE(s.is_pool_shared());
    c.write(s);
    EXPECT_EQ(s, c.want);
    EXPECT_STREQ(p.c_str(), "MixedCase Pooled");
  }
}

TEST(PooledString, ClearResetsToEmptyOfItsType) {
  kvl::pstring p("to be cleared");
  String s(p.as_const());
  kvl::string_clear(s);
  EXPECT_EQ(s.word(), 0x5500000000000000ull);
  EXPECT_TRUE(s.empty());
  EXPECT_STREQ(p.c_str(), "to be cleared");
}

TEST(PooledString, EmptyAndFromStrings) {
  kvl::pstring e;
  EXPECT_TRUE(e.empty());
  EXPECT_STREQ(e.c_str(), "");
  String s("given to the pool");
  kvl::pstring fromString(std::move(s));
  EXPECT_TRUE(s.empty());  // NOLINT
  EXPECT_EQ(fromString, kvl::pstring("given to the pool"));
  EXPECT_EQ(fromString.length(), 17u);
  EXPECT_NE(kvl::pstring("Case"), kvl::pstring("case"));
}

TEST(StringClear, KeepsCapacity) {
  String s("a heap string to clear");
  const char* p = s.pointer();
  const std::uint32_t cap = s.capacity();
  kvl::string_clear(s);
  EXPECT_EQ(s.length(), 0u);
  EXPECT_EQ(s.pointer(), p);
  EXPECT_EQ(s.capacity(), cap);
  EXPECT_EQ(s.c_str()[0], 0);
  String inl("abc");
  kvl::string_clear(inl);
  EXPECT_EQ(inl.word(), 0x0700000000000000ull);
  String nullForm;
  kvl::string_init_empty(nullForm, kvl::kAllocContainer);
  kvl::string_clear(nullForm);  // nothing to write: the shared empty text stays untouched
  EXPECT_EQ(nullForm.word(), 0x3300000000000000ull);
}

}  // namespace
