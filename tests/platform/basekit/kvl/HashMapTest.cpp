#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basekit/kvl/hash_map.h"
#include "tests/platform/basekit/kvl/StringTestPrint.h"

namespace {

using String = kvl::string_base<char>;
using NameMap = kvl::hash_map<String, void*>;
using NameCompare = kvl::hashmap_compare<String>;

void* SlotTag(std::uintptr_t v) { return reinterpret_cast<void*>(v); }

std::vector<std::string> KeysInListOrder(const NameMap& m) {
  std::vector<std::string> out;
  for (const NameMap::entry& e : m.nodes()) out.emplace_back(e.key.c_str());
  return out;
}

// Two different keys of one bucket, found by search so the test states only the rule.
std::pair<std::string, std::string> TwoKeysOfOneBucket(std::uint32_t* bucket) {
  std::string first = "k0";
  const std::uint32_t b = NameMap::bucket_of(String(first.c_str()));
  for (int i = 1; i < 10000; ++i) {
    std::string k = "k" + std::to_string(i);
    if (NameMap::bucket_of(String(k.c_str())) == b) {
      *bucket = b;
      return {first, k};
    }
  }
  ADD_FAILURE() << "no bucket collision found";
  return {};
}

TEST(HashMap, Hash) {
  struct Case { const char* key; std::uint32_t hash; std::uint32_t bucket; };
  constexpr Case kCases[] = {
      {"", 1048577u, 1},
      {"a", (1048577u * 33u) ^ 97u, 64},
      // Bytes are signed: 0xE9 enters as 0xFFFFFFE9.
      {"\xE9", (1048577u * 33u) ^ 0xFFFFFFE9u, ((1048577u * 33u) ^ 0xFFFFFFE9u) & 0xFF},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(NameCompare::hash(String(c.key)), c.hash);
    EXPECT_EQ(NameMap::bucket_of(String(c.key)), c.bucket);
  }
  kvl::string_const<char> nullForm;
  nullForm.set_word(0x2000000000000000ull);
  EXPECT_EQ(NameCompare::hash(nullForm), 1048577u);
}

TEST(HashMap, FindOrInsertCreatesNullValueOnce) {
  NameMap m;
  void** slot = kvl::string_hash_map_find_or_insert(m, String("CActionNodeSound"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, nullptr);
  *slot = SlotTag(1);
  EXPECT_EQ(kvl::string_hash_map_find_or_insert(m, String("CActionNodeSound")), slot);
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(*m.find(String("CActionNodeSound")), SlotTag(1));
  EXPECT_EQ(m.find(String("cactionnodesound")), nullptr);  // case matters
  m[String("cactionnodesound")] = SlotTag(2);
  EXPECT_EQ(m.size(), 2u);
}

TEST(HashMap, BucketRunsStayContiguous) {
  std::uint32_t bucket = 0;
  const auto [k1, k2] = TwoKeysOfOneBucket(&bucket);
  // A key of another bucket.
  std::string other = "other";
  for (int i = 0; NameMap::bucket_of(String(other.c_str())) == bucket; ++i) other = "other" + std::to_string(i);

  NameMap m;
  m[String(k1.c_str())] = SlotTag(1);
  m[String(other.c_str())] = SlotTag(3);  // new bucket: appended at the end
  m[String(k2.c_str())] = SlotTag(2);     // joins k1's run, before the other bucket's node
  EXPECT_EQ(KeysInListOrder(m), (std::vector<std::string>{k1, k2, other}));
  EXPECT_EQ(*m.find(String(k1.c_str())), SlotTag(1));
  EXPECT_EQ(*m.find(String(k2.c_str())), SlotTag(2));
  EXPECT_EQ(NameMap::entry{}.bucket, 0u);
  EXPECT_EQ(kvl::list<NameMap::entry>::value_of(m.bucket_head(bucket)).key, k1.c_str());

  NameMap n;
  n[String(k1.c_str())] = SlotTag(1);
  n[String(k2.c_str())] = SlotTag(2);
  n[String(other.c_str())] = SlotTag(3);  // a third bucket inserted afterwards goes to the end
  EXPECT_EQ(KeysInListOrder(n), (std::vector<std::string>{k1, k2, other}));
}

TEST(HashMap, ManyKeysAllFound) {
  NameMap m;
  for (std::uintptr_t i = 0; i < 2000; ++i) m[String(("name_" + std::to_string(i)).c_str())] = SlotTag(i + 1);
  EXPECT_EQ(m.size(), 2000u);
  for (std::uintptr_t i = 0; i < 2000; ++i) {
    void** v = m.find(String(("name_" + std::to_string(i)).c_str()));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, SlotTag(i + 1));
  }
  // Runs are contiguous: each bucket appears in exactly one stretch of the list.
  std::vector<int> seen(256, 0);
  std::uint32_t previous = 0xFFFFFFFFu;
  for (const NameMap::entry& e : m.nodes()) {
    if (e.bucket != previous) ++seen[e.bucket];
    previous = e.bucket;
  }
  for (int s : seen) EXPECT_LE(s, 1);
}

TEST(HashMap, ClearEmptiesNodesAndTable) {
  NameMap m;
  m[String("a long key on the heap")] = SlotTag(1);
  m[String("b")] = SlotTag(2);
  kvl::list_clear_strings(m.nodes());
  EXPECT_EQ(m.nodes().size(), 0u);
  EXPECT_EQ(m.nodes().head(), nullptr);
  m.clear();
  for (std::uint32_t b = 0; b < 256; ++b) EXPECT_EQ(m.bucket_head(b), nullptr);
  m[String("b")] = SlotTag(3);
  EXPECT_EQ(*m.find(String("b")), SlotTag(3));
  EXPECT_EQ(m.size(), 1u);
}

}  // namespace
