#pragma once
// kvl::any<3>: one value of a fixed set of 24 types, with the means to copy it, destroy it
// and ask its type.
//
// The any is a single owning pointer to a helper object on the C run-time heap (malloc for
// exactly the helper's size, free on release); null is the empty state. There is no inline
// buffer: a bool gets a helper of its own just like a matrix. An exhausted heap never raises:
// construction leaves the any empty and clone gives an empty handle.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"

namespace kvl {

namespace any_detail {
template <class T, class... List>
inline constexpr bool kOneOf = (std::is_same_v<T, List> || ...);

// The 24 types an any can hold.
template <class T>
inline constexpr bool kHoldable =
    kOneOf<T, std::nullptr_t, char, unsigned char, bool, short, unsigned short, int, unsigned int,
           float, double, long long, unsigned long long, const char*, pstring, string_const<char>,
           string_base<char>, string_base<wchar16>, vec2, vec3, vec4, quat, aabb, mtx34, mtx44>;

// The matrices start at the next 16-byte boundary inside their helper.
template <class T>
inline constexpr std::size_t kValueAlign =
    (std::is_same_v<T, mtx34> || std::is_same_v<T, mtx44>) ? 16 : alignof(T);
}  // namespace any_detail

template <int N>
class any {
 public:
  struct type_helper_base;
  // Deleting a helper runs its value's destructor and frees the block.
  using helper_handle = std::unique_ptr<type_helper_base>;

  struct type_helper_base {
    virtual ~type_helper_base() = default;
    // A heap copy of the helper; empty when the allocation failed.
    virtual helper_handle clone() const = 0;
    // typeid of the held type.
    virtual const std::type_info& type() const = 0;

    static void operator delete(void* block, std::size_t) noexcept { std::free(block); }
  };

  template <class T, int M>
  struct type_helper final : type_helper_base {
    alignas(any_detail::kValueAlign<T>) T m_Value;

    explicit type_helper(const T& v) : m_Value(v) {}
    explicit type_helper(T&& v) : m_Value(std::move(v)) {}

    // A new helper holding v, or null when the heap is exhausted.
    template <class U>
    static type_helper* make(U&& v) {
      void* block = std::malloc(sizeof(type_helper));
      if (!block) return nullptr;
      return ::new (block) type_helper(std::forward<U>(v));
    }

    helper_handle clone() const override {
      if constexpr (std::is_same_v<T, string_base<char>> || std::is_same_v<T, string_base<wchar16>>) {
        // Deep copy through a temporary, destroyed on both paths.
        T copy;
        copy.copy_construct(m_Value, kAllocDefault);
        return helper_handle(make(std::move(copy)));
      } else if constexpr (std::is_same_v<T, string_const<char>>) {
        // An inline word becomes a reference to this helper's characters.
        string_const<char> view;
        view.assign(m_Value);
        return helper_handle(make(view));
      } else {
        const T value = m_Value;
        return helper_handle(make(value));
      }
    }
    const std::type_info& type() const override { return typeid(T); }
  };

  any() = default;
  // Holds a copy of the value (strings by their copy constructor); empty when the heap is
  // exhausted.
  template <class T, class D = std::decay_t<T>, std::enable_if_t<any_detail::kHoldable<D>, int> = 0>
  any(T&& value) : m_Helper(type_helper<D, N>::make(std::forward<T>(value))) {}  // NOLINT
  any(char* value) : any(static_cast<const char*>(value)) {}  // NOLINT
  any(any&& o) noexcept : m_Helper(std::exchange(o.m_Helper, nullptr)) {}
  any(const any&) = delete;
  // Takes over the temporary's helper and destroys the one held before.
  any& operator=(any temporary) noexcept {
    type_helper_base* old = std::exchange(m_Helper, std::exchange(temporary.m_Helper, nullptr));
    delete old;
    return *this;
  }
  ~any() { delete m_Helper; }

  bool has_value() const { return m_Helper != nullptr; }
  // typeid(void) when empty.
  const std::type_info& type() const { return m_Helper ? m_Helper->type() : typeid(void); }
  // A copy through the helper's clone; empty when this is empty or the heap is exhausted.
  any clone() const {
    any r;
    if (m_Helper) r.m_Helper = m_Helper->clone().release();
    return r;
  }
  // The held value when it has exactly type T, else null.
  template <class T>
  T* get() {
    if (!m_Helper || m_Helper->type() != typeid(T)) return nullptr;
    return &static_cast<type_helper<T, N>*>(m_Helper)->m_Value;
  }
  template <class T>
  const T* get() const {
    return const_cast<any*>(this)->template get<T>();
  }
  const type_helper_base* helper() const { return m_Helper; }

 private:
  type_helper_base* m_Helper = nullptr;
};

static_assert(sizeof(any<3>) == 8);

}  // namespace kvl
