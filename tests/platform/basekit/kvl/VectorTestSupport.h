#pragma once
// Shared helpers of the vector tests: the raw header word and an element type that counts
// its live instances and records destruction order.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/basekit/kvl/vector.h"

namespace vectest {

template <class V>
std::uint64_t HeaderWord(const V& v) {
  std::uint64_t w;
  std::memcpy(&w, static_cast<const void*>(&v), sizeof(w));
  return w;
}
template <class V>
unsigned InlineMarker(const V& v) {
  return static_cast<unsigned>(HeaderWord(v) >> 56);
}
template <class V>
const void* HeaderPointer(const V& v) {
  return reinterpret_cast<const void*>(HeaderWord(v) & ((std::uint64_t{1} << 48) - 1));
}
template <class V>
unsigned HeaderOwner(const V& v) {
  return static_cast<unsigned>((HeaderWord(v) >> 48) & 0xFF);
}

// Owns a heap int so that use-after-free and double destruction show under the sanitizer.
struct Tracked {
  static inline int s_Live = 0;
  static inline std::vector<int> s_Destroyed;

  int* value;
  Tracked() : value(new int(0)) { ++s_Live; }
  Tracked(int v) : value(new int(v)) { ++s_Live; }  // NOLINT: implicit for brevity in tests
  Tracked(const Tracked& o) : value(new int(*o.value)) { ++s_Live; }
  Tracked(Tracked&& o) noexcept : value(o.value) {
    o.value = nullptr;
    ++s_Live;
  }
  Tracked& operator=(const Tracked& o) {
    if (this != &o) {
      delete value;
      value = new int(*o.value);
    }
    return *this;
  }
  Tracked& operator=(Tracked&& o) noexcept {
    if (this != &o) {
      delete value;
      value = o.value;
      o.value = nullptr;
    }
    return *this;
  }
  ~Tracked() {
    if (value) s_Destroyed.push_back(*value);
    delete value;
    --s_Live;
  }
  int get() const { return value ? *value : -1; }
  bool operator==(const Tracked& o) const { return get() == o.get(); }
};

template <class V>
std::vector<int> Values(const V& v) {
  std::vector<int> out;
  for (const auto& e : v) {
    if constexpr (requires { e.get(); })
      out.push_back(e.get());
    else
      out.push_back(static_cast<int>(e));
  }
  return out;
}

}  // namespace vectest
