#pragma once
// CRTTIFieldTypedNative<T, Base>: the field of an ordinary data member of type T at a fixed
// byte offset inside the holder object, with an optional getter that replaces the read and
// an optional setter that runs before a write (the member is written only when there is no
// setter or it answers true). Base is the typed family (CRTTIFieldTyped<T>...) that gives
// the kind and every form; this class only locates the value. Nothing is checked: the
// object must be a live instance of the registering class.
#include <cstddef>
#include <new>
#include <type_traits>

#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti::detail {

// The object that holds a field's member: the script part for fields flagged as script
// members, else the engine part. Objects that do not separate the parts are their own
// holder.
inline const CRTTIObject* GetFieldHolder(const CRTTIObject* obj, std::uint32_t fieldFlags) {
  return (fieldFlags & RTTI_FLAG_GAMESCRIPT) ? obj->GetScriptRTTIObject() : obj->GetEngineRTTIObject();
}
inline CRTTIObject* GetFieldHolder(CRTTIObject* obj, std::uint32_t fieldFlags) {
  return (fieldFlags & RTTI_FLAG_GAMESCRIPT) ? obj->GetScriptRTTIObject() : obj->GetEngineRTTIObject();
}

// Distance from a component property object to the value it stores: the value follows
// the property's interface pointer, 16-byte aligned for matrices.
template <class T>
inline constexpr std::ptrdiff_t kPropertyValueOffset =
    (std::is_same_v<T, mtx34> || std::is_same_v<T, mtx44>) ? 16 : static_cast<std::ptrdiff_t>(sizeof(void*));

// The value handed to a setter taking `const T&`: the argument itself when it binds, else a
// T made from it (string fields pass a view of the text; the setter gets its own copy).
template <class T, class Arg>
inline decltype(auto) SetterValue(const Arg& value) {
  if constexpr (std::is_convertible_v<const Arg&, const T&>)
    return (value);
  else
    return T(value);
}

}  // namespace rtti::detail

template <class T, class Base>
class CRTTIFieldTypedNative : public Base {
 public:
  using Getter = void (*)(const CRTTIObject* holder, T& out);
  using Setter = bool (*)(CRTTIObject* holder, const T& value);

  // Does not name or register the field: the registering code calls Initialize and
  // CRTTI::AddField afterwards.
  explicit CRTTIFieldTypedNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : m_Offset(offset), m_Setter(setter), m_Getter(getter) {}
  CRTTIFieldTypedNative(const CRTTIFieldTypedNative&) = default;

  // A new field over the member at `offset` without accessors, owned by the caller; null when
  // out of memory. Only the int and vec2 fields are made this way.
  static CRTTIFieldTypedNative* Create(int offset)
    requires((std::is_same_v<T, int> || std::is_same_v<T, vec2>) && std::is_same_v<Base, CRTTIFieldTyped<T>>)
  {
    return new (std::nothrow) CRTTIFieldTypedNative(offset);
  }

  // The component property object holding the member; null unless the field is a property.
  cbs::prop::IProperty* GetProperty(const CRTTIObject* obj) const override {
    if (!this->IsProperty() || obj == nullptr) return nullptr;
    const char* value = MemberAddress(rtti::detail::GetFieldHolder(obj, this->m_Flags));
    return reinterpret_cast<cbs::prop::IProperty*>(const_cast<char*>(value) - rtti::detail::kPropertyValueOffset<T>);
  }
  // Offset and size of the member in the holder (each written only when asked); true.
  bool GetDataRange(unsigned* offset, unsigned* size) const override {
    if (offset) *offset = static_cast<unsigned>(m_Offset);
    if (size) *size = static_cast<unsigned>(sizeof(T));
    return true;
  }
  void Get(const CRTTIObject* obj, T& out) const override {
    const CRTTIObject* holder = rtti::detail::GetFieldHolder(obj, this->m_Flags);
    if (m_Getter) {
      m_Getter(holder, out);
      return;
    }
    out = *reinterpret_cast<const T*>(MemberAddress(holder));
  }
  void Set(CRTTIObject* obj, typename Base::SetArg value) const override {
    CRTTIObject* holder = rtti::detail::GetFieldHolder(obj, this->m_Flags);
    // A text view is copied first: it may point into the member's own text.
    decltype(auto) v = rtti::detail::SetterValue<T>(value);
    if (m_Setter && !m_Setter(holder, v)) return;
    *reinterpret_cast<T*>(const_cast<char*>(MemberAddress(holder))) = v;
  }

  int GetMemberOffset() const { return m_Offset; }

 protected:
  const char* MemberAddress(const CRTTIObject* holder) const {
    return reinterpret_cast<const char*>(holder) + m_Offset;
  }

  int m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

#define QE_RTTI_EXTERN_NATIVE_VALUE_FIELD(T) extern template class CRTTIFieldTypedNative<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_EXTERN_NATIVE_VALUE_FIELD)
#undef QE_RTTI_EXTERN_NATIVE_VALUE_FIELD
