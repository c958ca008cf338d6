#pragma once
// kvl::hash_map: a fixed table of buckets over one linked list of nodes.
//
// The nodes of one bucket stand next to each other in the list and the bucket head points at
// the first of them, so the map walks in list order and a look-up costs one bucket's run. The
// table is part of the map: it never rehashes and never allocates a table.
#include <cstdint>

#include "platform/basekit/kvl/list.h"
#include "platform/basekit/kvl/string.h"

namespace kvl {

template <class K>
struct hashmap_compare;

// String keys: h = 1048577, then h = h * 33 XOR c for each character, c a signed byte
// widened with its sign, in 32 bits; keys equal under string_compare (case matters).
template <>
struct hashmap_compare<string_base<char>> {
  static std::uint32_t hash(const string_word<char>& key) {
    std::uint32_t h = 1048577u;
    for (const char* p = key.text(); *p; ++p)
      h = (h * 33u) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    return h;
  }
  static bool equal(const string_word<char>& a, const string_word<char>& b) { return string_compare(a, b) == 0; }
};

template <class K, class V, class Compare = hashmap_compare<K>, unsigned NBuckets = 256, class Alloc = allocator>
class hash_map {
  static_assert((NBuckets & (NBuckets - 1)) == 0, "bucket index is the low bits of the hash");

 public:
  struct entry {
    K key;
    V value;
    std::uint32_t bucket;
  };
  using node_list = list<entry, Alloc>;

  hash_map() {
    for (list_link*& b : m_Buckets) b = nullptr;
  }
  // Bucket heads point into this map's nodes: a map is neither copied nor moved.
  hash_map(const hash_map&) = delete;
  hash_map& operator=(const hash_map&) = delete;
  ~hash_map() { m_Nodes.clear(); }

  static std::uint32_t bucket_of(const K& key) { return Compare::hash(key) & (NBuckets - 1); }

  // The value of the key's node, creating the node with a value-initialised (null) value when
  // absent. Cannot fail.
  V& operator[](const K& key) { return *find_or_insert(key); }

  V* find_or_insert(const K& key) {
    const std::uint32_t b = bucket_of(key);
    list_link* l = m_Buckets[b];
    while (l && node_list::value_of(l).bucket == b) {
      entry& e = node_list::value_of(l);
      if (Compare::equal(e.key, key)) return &e.value;
      l = l->next;
    }
    // Before the first node of the following run keeps this bucket's run contiguous; at the
    // end of the list, or for an empty bucket, the node goes to the tail.
    list_link* n = m_Nodes.emplace_before(l, entry{K(key), V{}, b});
    if (!m_Buckets[b]) m_Buckets[b] = n;
    return &node_list::value_of(n).value;
  }

  // The key's value, or null when absent.
  V* find(const K& key) {
    const std::uint32_t b = bucket_of(key);
    for (list_link* l = m_Buckets[b]; l && node_list::value_of(l).bucket == b; l = l->next) {
      entry& e = node_list::value_of(l);
      if (Compare::equal(e.key, key)) return &e.value;
    }
    return nullptr;
  }
  const V* find(const K& key) const { return const_cast<hash_map*>(this)->find(key); }

  // Destroys every node, last first (values are not touched: owners delete what they point
  // to first), and empties the table.
  void clear() {
    m_Nodes.clear();
    for (list_link*& b : m_Buckets) b = nullptr;
  }

  std::uint32_t size() const { return m_Nodes.size(); }
  bool empty() const { return m_Nodes.empty(); }
  // The nodes in list order (each bucket a contiguous run).
  node_list& nodes() { return m_Nodes; }
  const node_list& nodes() const { return m_Nodes; }
  list_link* bucket_head(std::uint32_t b) const { return m_Buckets[b]; }

 private:
  node_list m_Nodes;
  list_link* m_Buckets[NBuckets];
};

// The subscript of the string-keyed maps: the value slot of the key, created null.
template <class V>
inline V* string_hash_map_find_or_insert(hash_map<string_base<char>, V>& map, const string_base<char>& key) {
  return map.find_or_insert(key);
}

// Empties a map's node list, last node first; the caller resets the bucket heads when the
// map stays in use (hash_map::clear does both).
template <class NodeList>
inline void list_clear_strings(NodeList& nodes) {
  nodes.clear();
}

}  // namespace kvl
