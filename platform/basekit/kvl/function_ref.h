#pragma once
// A non-owning reference to a callable: cheap to pass by value, valid only while the
// callable it was made from lives (use it for callbacks during one call).
#include <type_traits>
#include <utility>

namespace kvl {

template <class Signature>
class function_ref;

template <class R, class... Args>
class function_ref<R(Args...)> {
 public:
  template <class F, std::enable_if_t<!std::is_same_v<std::decay_t<F>, function_ref> &&
                                          std::is_invocable_r_v<R, F&, Args...>,
                                      int> = 0>
  function_ref(F&& f)  // NOLINT: callables convert implicitly, like std::function
      : m_Object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        m_Call([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return m_Call(m_Object, std::forward<Args>(args)...); }

 private:
  void* m_Object;
  R (*m_Call)(void*, Args...);
};

}  // namespace kvl
