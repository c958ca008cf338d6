#pragma once
// kvl::pair: two members, first then second, each at its natural alignment (the entry layout of
// sorted-vector maps and tree maps). Compares lexicographically, first member first.
#include <utility>

namespace kvl {

template <class A, class B>
struct pair {
  using first_type = A;
  using second_type = B;

  A first{};
  B second{};

  constexpr pair() = default;
  constexpr pair(const A& a, const B& b) : first(a), second(b) {}
  template <class U, class V>
  constexpr pair(U&& a, V&& b) : first(std::forward<U>(a)), second(std::forward<V>(b)) {}

  friend constexpr bool operator==(const pair& x, const pair& y) {
    return x.first == y.first && x.second == y.second;
  }
  friend constexpr bool operator<(const pair& x, const pair& y) {
    if (x.first < y.first) return true;
    if (y.first < x.first) return false;
    return x.second < y.second;
  }
};

template <class A, class B>
pair(A, B) -> pair<A, B>;

}  // namespace kvl
