#pragma once
// kvl::less: the default ordering of the sorted containers. Pointers compare as unsigned
// addresses, integers by their declared signedness, everything else by its operator<.
#include <cstdint>
#include <type_traits>

namespace kvl {

template <class T>
struct less {
  constexpr bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
    } else {
      return a < b;
    }
  }
};

}  // namespace kvl
