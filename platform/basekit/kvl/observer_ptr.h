#pragma once
// kvl::observer_ptr<T>: a pointer that owns nothing, spelled out so a signature says so.
// Copying copies the address; nothing is ever freed through it.
#include <cstddef>

namespace kvl {

template <class T>
class observer_ptr {
 public:
  constexpr observer_ptr() noexcept = default;
  constexpr observer_ptr(std::nullptr_t) noexcept {}
  constexpr explicit observer_ptr(T* p) noexcept : m_Ptr(p) {}

  constexpr T* get() const noexcept { return m_Ptr; }
  constexpr T& operator*() const { return *m_Ptr; }
  constexpr T* operator->() const noexcept { return m_Ptr; }
  constexpr explicit operator bool() const noexcept { return m_Ptr != nullptr; }

  friend constexpr bool operator==(observer_ptr a, observer_ptr b) noexcept { return a.m_Ptr == b.m_Ptr; }

 private:
  T* m_Ptr = nullptr;
};

template <class T>
constexpr observer_ptr<T> make_observer(T* p) noexcept {
  return observer_ptr<T>(p);
}

}  // namespace kvl
