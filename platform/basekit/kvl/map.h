#pragma once
// kvl::map: ordered unique keys to mapped values; kvl::multimap keeps equal keys in
// insertion order. Both store kvl::pair<K, V> in one heap block per element.
#include "platform/basekit/kvl/tree.h"

namespace kvl {

template <class K, class V, class Less = less<K>, class Alloc = allocator>
class map : public tree<K, pair<K, V>, Less, Alloc, 0> {
 public:
  using mapped_type = V;

  // The mapped value of `key`, added zeroed (or empty) when absent. Cannot fail.
  V& operator[](const K& key) { return this->find_or_insert(key).second; }
};

template <class K, class V, class Less = less<K>, class Alloc = allocator>
class multimap : public tree<K, pair<K, V>, Less, Alloc, 1> {
 public:
  using mapped_type = V;
};

}  // namespace kvl
