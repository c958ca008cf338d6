#pragma once
// kvl::flat_map_base: a map kept as one sorted kvl::vector of kvl::pair entries, for look-ups
// that are frequent and updates that are rare. Keys are strictly increasing under Less; an
// iterator is a pointer to an entry. Count, capacity, inline slots and growth are the vector's.
#include "platform/basekit/kvl/less.h"
#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/vector.h"

namespace kvl {

template <class K, class V, class Vec = vector<pair<K, V>>, class Less = less<K>>
class flat_map_base {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = pair<K, V>;
  using vector_type = Vec;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  iterator begin() { return m_Entries.data(); }
  iterator end() { return m_Entries.data() + m_Entries.size(); }
  const_iterator begin() const { return m_Entries.data(); }
  const_iterator end() const { return m_Entries.data() + m_Entries.size(); }
  unsigned size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }
  void clear() { m_Entries.clear(); }
  const Vec& entries() const { return m_Entries; }

  // The first entry whose key is not less than key, or end().
  iterator lower_bound(const K& key) {
    iterator first = begin();
    unsigned n = size();
    while (n > 0) {
      const unsigned half = n / 2;
      iterator mid = first + half;
      // Written as selects so the compiler can avoid a mispredicted branch per step.
      const bool below = Less()(mid->first, key);
      first = below ? mid + 1 : first;
      n = below ? n - half - 1 : half;
    }
    return first;
  }
  const_iterator lower_bound(const K& key) const { return const_cast<flat_map_base*>(this)->lower_bound(key); }

  // The entry with an equal key, or end().
  iterator find(const K& key) {
    iterator it = lower_bound(key);
    return (it != end() && !Less()(key, it->first)) ? it : end();
  }
  const_iterator find(const K& key) const { return const_cast<flat_map_base*>(this)->find(key); }

  // True with the value copied out when found; false leaves out untouched.
  bool try_get(const K& key, V& out) const {
    const_iterator it = find(key);
    if (it == end()) return false;
    out = it->second;
    return true;
  }

  // The value of key, inserting a default-constructed one first when absent.
  V& operator[](const K& key) {
    iterator it = lower_bound(key);
    if (it == end() || Less()(key, it->first)) it = insert_at(it, value_type(key, V()));
    return it->second;
  }

  // Inserts when the key is absent: (new entry, true). Otherwise (existing entry, false) and
  // the stored value is left unchanged.
  pair<iterator, bool> insert(const value_type& entry) {
    iterator it = lower_bound(entry.first);
    if (it == end() || Less()(entry.first, it->first)) return {insert_at(it, entry), true};
    return {it, false};
  }

  // Removes the entry with key; false when absent.
  bool erase(const K& key) {
    iterator it = find(key);
    if (it == end()) return false;
    m_Entries.remove_at_stable(static_cast<unsigned>(it - begin()));
    return true;
  }

 private:
  iterator insert_at(iterator pos, const value_type& entry) {
    const unsigned index = static_cast<unsigned>(pos - begin());
    m_Entries.insert(typename Vec::const_iterator(m_Entries.data() + index), entry);
    return begin() + index;
  }

  Vec m_Entries;
};

}  // namespace kvl
