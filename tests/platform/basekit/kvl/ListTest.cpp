#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basekit/kvl/list.h"
#include "tests/platform/basekit/kvl/StringTestPrint.h"

namespace {

using String = kvl::string_base<char>;
using StringList = kvl::list<String>;
using PtrList = kvl::list<int*>;

std::vector<std::string> Texts(const StringList& l) {
  std::vector<std::string> out;
  for (const String& s : l) out.emplace_back(s.c_str());
  return out;
}

TEST(List, NodeLayoutValueBeforeLinks) {
  StringList l;
  kvl::list_link* link = l.emplace_back("value text on the heap");
  EXPECT_EQ(reinterpret_cast<unsigned char*>(&StringList::value_of(link)) + 8,
            reinterpret_cast<unsigned char*>(link));
  EXPECT_EQ(l.head(), link);
  EXPECT_EQ(l.tail(), link);
  EXPECT_EQ(link->next, nullptr);
  EXPECT_EQ(link->prev, nullptr);
}

TEST(List, PopAllStrings) {
  StringList empty;
  kvl::list_pop_all_strings(empty);
  EXPECT_EQ(empty.size(), 0u);

  StringList one;
  one.push_back(String("only"));
  kvl::list_pop_all_strings(one);
  EXPECT_EQ(one.head(), nullptr);
  EXPECT_EQ(one.tail(), nullptr);
  EXPECT_EQ(one.size(), 0u);

  StringList many;
  for (const char* s : {"alpha", "a string that needs the heap", "gamma"}) many.push_back(String(s));
  kvl::list_pop_all_strings(many);
  EXPECT_TRUE(many.empty());
  many.push_back(String("again"));
  EXPECT_EQ(Texts(many), std::vector<std::string>{"again"});
}

TEST(List, CopyOfPointersIsIndependent) {
  int a = 1, b = 2, c = 3;
  PtrList source;
  source.push_back(&a);
  source.push_back(&b);
  source.push_back(&c);
  alignas(PtrList) unsigned char storage[sizeof(PtrList)];
  kvl::list_copy_construct_ptr(reinterpret_cast<PtrList*>(storage), source);
  PtrList& copy = *reinterpret_cast<PtrList*>(storage);
  source.clear();
  ASSERT_EQ(copy.size(), 3u);
  std::vector<int*> values(copy.begin(), copy.end());
  EXPECT_EQ(values, (std::vector<int*>{&a, &b, &c}));
  EXPECT_EQ(copy.tail()->next, nullptr);
  EXPECT_EQ(copy.head()->prev, nullptr);
  copy.~PtrList();

  PtrList none;
  PtrList noneCopy(none);
  EXPECT_TRUE(noneCopy.empty());
  EXPECT_EQ(noneCopy.head(), nullptr);
}

TEST(List, InsertAndErase) {
  StringList l;
  kvl::list_link* b = l.emplace_back("b");
  l.emplace_front("a");
  l.emplace_before(nullptr, "d");
  l.emplace_before(l.tail(), "c");
  EXPECT_EQ(Texts(l), (std::vector<std::string>{"a", "b", "c", "d"}));
  kvl::list_link* next = l.erase(b);
  EXPECT_EQ(StringList::value_of(next), "c");
  l.erase(l.head());
  l.erase(l.tail());
  EXPECT_EQ(Texts(l), std::vector<std::string>{"c"});
  EXPECT_EQ(l.head(), l.tail());
  StringList copy(l);
  StringList moved(std::move(l));
  EXPECT_TRUE(l.empty());  // NOLINT
  EXPECT_EQ(Texts(copy), Texts(moved));
}

}  // namespace
