#pragma once
// kvl::set: ordered unique keys; kvl::multiset keeps equal keys in insertion order.
#include "platform/basekit/kvl/tree.h"

namespace kvl {

template <class K, class Less = less<K>, class Alloc = allocator>
class set : public tree<K, K, Less, Alloc, 0> {};

template <class K, class Less = less<K>, class Alloc = allocator>
class multiset : public tree<K, K, Less, Alloc, 1> {};

}  // namespace kvl
