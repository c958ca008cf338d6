#pragma once
// kvl::flat_set_base: a set kept as one sorted kvl::vector of keys (strictly increasing under
// Less); an iterator is a pointer to a key.
#include "platform/basekit/kvl/less.h"
#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/vector.h"

namespace kvl {

template <class K, class Vec = vector<K>, class Less = less<K>>
class flat_set_base {
 public:
  using key_type = K;
  using value_type = K;
  using vector_type = Vec;
  using iterator = K*;
  using const_iterator = const K*;

  iterator begin() { return m_Keys.data(); }
  iterator end() { return m_Keys.data() + m_Keys.size(); }
  const_iterator begin() const { return m_Keys.data(); }
  const_iterator end() const { return m_Keys.data() + m_Keys.size(); }
  unsigned size() const { return m_Keys.size(); }
  bool empty() const { return m_Keys.empty(); }
  void clear() { m_Keys.clear(); }
  const Vec& keys() const { return m_Keys; }

  // The first key not less than key, or end().
  iterator lower_bound(const K& key) {
    iterator first = begin();
    unsigned n = size();
    while (n > 0) {
      const unsigned half = n / 2;
      iterator mid = first + half;
      // Written as selects so the compiler can avoid a mispredicted branch per step.
      const bool below = Less()(*mid, key);
      first = below ? mid + 1 : first;
      n = below ? n - half - 1 : half;
    }
    return first;
  }

  // The equal key, or end().
  iterator find(const K& key) {
    iterator it = lower_bound(key);
    return (it != end() && !Less()(key, *it)) ? it : end();
  }
  const_iterator find(const K& key) const { return const_cast<flat_set_base*>(this)->find(key); }

  // (new key, true) when absent, else (existing key, false).
  pair<iterator, bool> insert(const K& key) {
    iterator it = lower_bound(key);
    if (it != end() && !Less()(key, *it)) return {it, false};
    const unsigned index = static_cast<unsigned>(it - begin());
    m_Keys.insert(typename Vec::const_iterator(m_Keys.data() + index), key);
    return {begin() + index, true};
  }
  // Inserts count keys in order; keys already present and repeats are skipped.
  void insert(const K* keys, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      const K key = keys[i];  // keys may point into this set's own storage
      insert(key);
    }
  }

  // Removes key; false when absent.
  bool erase(const K& key) {
    iterator it = find(key);
    if (it == end()) return false;
    m_Keys.remove_at_stable(static_cast<unsigned>(it - begin()));
    return true;
  }

 private:
  Vec m_Keys;
};

}  // namespace kvl
