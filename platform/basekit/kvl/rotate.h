#pragma once
// kvl::rotate: in-place rotation without a temporary buffer (cycle-leader algorithm).
#include <cstddef>
#include <iterator>
#include <utility>

namespace kvl {

namespace rotate_detail {
constexpr std::ptrdiff_t Gcd(std::ptrdiff_t a, std::ptrdiff_t b) {
  while (b != 0) {
    std::ptrdiff_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}
}  // namespace rotate_detail

// Rotates [first, last) left by (middle - first): the old [middle, last) comes first, then the
// old [first, middle), each in its old order. Returns first + (last - middle), the new place of
// the old first element (first when either part is empty). Elements move by plain assignment,
// each exactly once outside the equal-halves case.
template <class It>
It rotate(It first, It middle, It last) {
  if (middle == first || middle == last) return first;
  const std::ptrdiff_t m = middle - first;
  const std::ptrdiff_t n = last - first;
  if (m == n - m) {
    for (It a = first, b = middle; b != last; ++a, ++b) {
      auto tmp = std::move(*a);
      *a = std::move(*b);
      *b = std::move(tmp);
    }
    return first + (n - m);
  }
  const std::ptrdiff_t g = rotate_detail::Gcd(n, m);
  for (std::ptrdiff_t i = 0; i < g; ++i) {
    auto saved = std::move(first[i]);
    std::ptrdiff_t hole = i;
    for (;;) {
      std::ptrdiff_t from = hole + m;
      if (from >= n) from -= n;
      if (from == i) break;
      first[hole] = std::move(first[from]);
      hole = from;
    }
    first[hole] = std::move(saved);
  }
  return first + (n - m);
}

}  // namespace kvl
