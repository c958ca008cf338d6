#pragma once
// Generated per-class members of reflected classes.
//
// In the class body:            QE_RTTI_DECLARE_CLASS(X)
// In exactly one .cpp (global namespace, X fully qualified):
//   QE_RTTI_IMPLEMENT_CLASS(Wrapper, X, Base, id, memCategory)
//   QE_RTTI_IMPLEMENT_CLASS_EX(Wrapper, X, baseExpr, id, isInterface, isAbstract, isGameObject, memCategory)
//   void X::RegisterSTTI(CRTTI* rtti) { ... }
// `Wrapper` is the descriptor type built (CRTTI, or a per-class wrapper such as a native
// descriptor template); it must take CRTTI's 13-argument constructor. The descriptor is
// constructed directly as the wrapper (no dynamic type is swapped afterwards).
//
// Load order: the load-time initializers created here build the type record, the
// descriptor (and, through Base::GetSTTI(), every base not yet built) and run RegisterSTTI
// once, before any game code. All factories are function-local statics, so a first use
// from anywhere, in any translation-unit order, builds them exactly once.
#include <type_traits>

#include "simcore/engine/Rtti/Fwd.h"

#define QE_RTTI_DECLARE_CLASS(X)                                        \
 public:                                                                \
  static CRTTI* __INTERNAL_crtti_factory();                             \
  static ::rtti::Type& __INTERNAL_type_factory();                       \
  static bool __INTERNAL_crtti_fields_initialized_function();           \
  static bool __INTERNAL_crtti_fields_initialized_field;                \
  static ::rtti::Type& m_RTTI;                                          \
  /* The class's descriptor; usable during load. */                    \
  static CRTTI* GetSTTI();                                              \
  static ::rtti::Type& typeinfo();                                      \
  /* Adds the class's fields, pipes, methods and flags. */             \
  static void RegisterSTTI(CRTTI* rtti);                                \
  /* One default instance, or null when the class may not have one. */ \
  static const CRTTIObject* GetDefaultObject();                         \
  virtual CRTTI* GetRTTI() const;                                       \
  virtual CRTTI* GetEngineRTTI() const;

namespace rtti::detail {
// CRTTI::IsDefaultObjectRuntimeSupported of a descriptor (false for null).
bool DefaultObjectAllowed(const CRTTI* descriptor);

// Default instance of X when its descriptor allows one at run time; null for abstract or
// non-default-constructible X. Kept for the life of the process.
template <class X>
const CRTTIObject* MakeDefaultObject(const CRTTI* descriptor) {
  if constexpr (std::is_default_constructible_v<X> && !std::is_abstract_v<X>) {
    if (DefaultObjectAllowed(descriptor)) return new X();
  }
  return nullptr;
}
}  // namespace rtti::detail

#define QE_RTTI_IMPLEMENT_CLASS_EX(Wrapper, X, baseExpr, classId, isInterface, isAbstract, isGameObject, memCategory) \
  CRTTI* X::__INTERNAL_crtti_factory() {                                                                              \
    static Wrapper s_Descriptor(#X, (classId), &X::RegisterSTTI, (baseExpr), nullptr, nullptr, (isInterface),         \
                                (isAbstract), (isGameObject), static_cast<int>(sizeof(X)), (memCategory), true,       \
                                &X::GetDefaultObject);                                                                \
    return &s_Descriptor;                                                                                             \
  }                                                                                                                   \
  ::rtti::Type& X::__INTERNAL_type_factory() {                                                                        \
    static const ::rtti::RttiFunctionFactory s_Factory(&X::__INTERNAL_crtti_factory);                                 \
    static ::rtti::Type s_Type(#X, s_Factory, __FILE__, __LINE__);                                                    \
    return s_Type;                                                                                                    \
  }                                                                                                                   \
  bool X::__INTERNAL_crtti_fields_initialized_function() { return X::__INTERNAL_type_factory().m_pInfo->Initialize(); } \
  bool X::__INTERNAL_crtti_fields_initialized_field = X::__INTERNAL_crtti_fields_initialized_function();              \
  ::rtti::Type& X::m_RTTI = X::__INTERNAL_type_factory();                                                             \
  CRTTI* X::GetSTTI() { return X::__INTERNAL_type_factory().m_pInfo; }                                                \
  ::rtti::Type& X::typeinfo() { return X::__INTERNAL_type_factory(); }                                                \
  CRTTI* X::GetRTTI() const { return X::GetSTTI(); }                                                                  \
  CRTTI* X::GetEngineRTTI() const { return X::GetSTTI(); }                                                            \
  const CRTTIObject* X::GetDefaultObject() {                                                                          \
    static const CRTTIObject* s_Default = ::rtti::detail::MakeDefaultObject<X>(X::GetSTTI());                         \
    return s_Default;                                                                                                 \
  }

#define QE_RTTI_IMPLEMENT_CLASS(Wrapper, X, Base, classId, memCategory) \
  QE_RTTI_IMPLEMENT_CLASS_EX(Wrapper, X, Base::GetSTTI(), classId, false, false, false, memCategory)
