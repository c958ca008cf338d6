#pragma once
// Local fields: complete field descriptors that carry their own value instead of reaching
// into a reflected object, made at run time for variables defined by data (GUI data
// sources, variables, the string variant's typed proxy). The object argument of every
// accessor is ignored. Every change of the value is announced through the field's own
// Event<>; a write that leaves the value equal (NaN counting as equal to anything) announces
// nothing. Not registered in any class; not copied. Not synchronised: one thread at a time.
#include <cstring>
#include <type_traits>

#include "platform/basekit/kvl/event.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

// Names the field that a local value belongs to.
class CLocalFieldValueBase {
 public:
  explicit CLocalFieldValueBase(CRTTIField* field) : m_Field(field) {}
  CLocalFieldValueBase(const CLocalFieldValueBase&) = default;
  CLocalFieldValueBase& operator=(const CLocalFieldValueBase&) = default;
  CRTTIField* GetField() const { return m_Field; }

 private:
  CRTTIField* m_Field;
};

namespace rtti::detail {

// How the base family takes a value in Set: its SetArg when it names one, else by value.
template <class Base, class T, class = void>
struct LocalFieldSetArg {
  using type = T;
};
template <class Base, class T>
struct LocalFieldSetArg<Base, T, std::void_t<typename Base::SetArg>> {
  using type = typename Base::SetArg;
};

inline bool LocalFieldFloatDiffers(float a, float b) { return a < b || a > b; }

// Whether a write of `b` over `a` is a change: floating components by ordered comparison
// (a NaN on either side is no change), everything else by equality.
template <class T>
inline bool LocalFieldDiffers(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a < b || a > b;
  } else if constexpr (std::is_same_v<T, vec2> || std::is_same_v<T, vec3> || std::is_same_v<T, vec4> ||
                       std::is_same_v<T, quat> || std::is_same_v<T, aabb>) {
    static_assert(sizeof(T) % sizeof(float) == 0);
    float fa[sizeof(T) / sizeof(float)];
    float fb[sizeof(T) / sizeof(float)];
    std::memcpy(fa, &a, sizeof(T));
    std::memcpy(fb, &b, sizeof(T));
    for (unsigned i = 0; i < sizeof(T) / sizeof(float); ++i)
      if (LocalFieldFloatDiffers(fa[i], fb[i])) return true;
    return false;
  } else {
    return !(a == b);
  }
}

}  // namespace rtti::detail

template <class T, class Base>
class CRTTILocalFieldT : public Base {
 public:
  using ValueArg = typename rtti::detail::LocalFieldSetArg<Base, T>::type;

  // Names the field through Initialize (its answer is not looked at) at the start value of
  // T (0, false, empty, zero vectors, identity rotation, zero box).
  CRTTILocalFieldT(const char* name, const char* metadata, unsigned char kind) : m_ValueHolder(this), m_Value() {
    this->Initialize(name ? name : "", metadata ? metadata : "", kind);
  }
  CRTTILocalFieldT(const CRTTILocalFieldT&) = delete;
  CRTTILocalFieldT& operator=(const CRTTILocalFieldT&) = delete;
  ~CRTTILocalFieldT() override = default;

  void Get(const CRTTIObject*, T& out) const override { out = m_Value; }
  void Set(CRTTIObject*, ValueArg value) const override { SetValue(T(value)); }
  void Get(T& out) const { out = m_Value; }
  // Stores the value; notifies the change event's listeners when it differs from the old one.
  void Set(const T& value) const { SetValue(T(value)); }

  // The change event: listeners are called after every change of the value.
  Event<>& GetChangeEvent() const { return m_ChangeEvent; }
  const CLocalFieldValueBase& GetValueHolder() const { return m_ValueHolder; }

 protected:
  void SetValue(T&& value) const {
    const bool changed = rtti::detail::LocalFieldDiffers(m_Value, value);
    m_Value = std::move(value);
    if (changed) m_ChangeEvent.NotifyListeners();
  }
  // Stores without comparing or notifying (buffer reads).
  void StoreQuietly(T&& value) const { m_Value = std::move(value); }
  const T& StoredValue() const { return m_Value; }

 private:
  mutable Event<> m_ChangeEvent;
  CLocalFieldValueBase m_ValueHolder;
  mutable T m_Value;
};

// A local narrow text, with the buffer form the text family leaves open.
class CRTTILocalFieldString : public CRTTILocalFieldT<kvl::string_base<char>, CRTTIFieldString>,
                               public rtti::IBoundedBufferField {
 public:
  CRTTILocalFieldString() : CRTTILocalFieldT("", "", 0) {}
  CRTTILocalFieldString(const char* name, const char* metadata, unsigned char kind)
      : CRTTILocalFieldT(name, metadata, kind) {}

  // The text and its NUL; 0 (nothing written) when `capacity` is below length + 1.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // Stores the NUL-terminated text without notifying; answers length + 1.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // length + 1; 1 without an object.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringRecordSize);
  }
  const kvl::string_base<char>& GetValueRef() const { return StoredValue(); }
};

// A local wide text; buffer form in 16-bit units.
class CRTTILocalFieldWString : public CRTTILocalFieldT<rtti::WString, CRTTIFieldWString>,
                               public rtti::IBoundedBufferField {
 public:
  CRTTILocalFieldWString() : CRTTILocalFieldT("", "", 0) {}
  CRTTILocalFieldWString(const char* name, const char* metadata, unsigned char kind)
      : CRTTILocalFieldT(name, metadata, kind) {}

  // 2 * (length + 1) bytes; 0 (nothing written) when they do not fit.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // Stores without notifying; answers 2 * (length + 1).
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // 2 * (length + 1); 2 without an object.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::WStringRecordSize);
  }
  const rtti::WString& GetValueRef() const { return StoredValue(); }
};

// A local pointer to a reflected object (not owned), initially null.
class CRTTILocalFieldRawPtr : public CRTTIFieldRawPtr {
 public:
  CRTTILocalFieldRawPtr(const char* name, const char* metadata, const CRTTI* pointedClass, unsigned char kind);
  CRTTILocalFieldRawPtr(const CRTTILocalFieldRawPtr&) = delete;
  CRTTILocalFieldRawPtr& operator=(const CRTTILocalFieldRawPtr&) = delete;
  ~CRTTILocalFieldRawPtr() override = default;

  void Get(const CRTTIObject*, CRTTIObject*& out) const override { out = m_Value; }
  void Set(CRTTIObject*, CRTTIObject* value) const override { Set(value); }
  void Get(CRTTIObject*& out) const { out = m_Value; }
  // Notifies the change event's listeners when the pointer differs from the old one.
  void Set(CRTTIObject* value) const;
  Event<>& GetChangeEvent() const { return m_ChangeEvent; }

 private:
  mutable Event<> m_ChangeEvent;
  CLocalFieldValueBase m_ValueHolder;
  mutable CRTTIObject* m_Value = nullptr;
};

#define QE_RTTI_FOR_EACH_LOCAL_VALUE_TYPE(X)                                                              \
  X(bool) X(char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long long)         \
  X(unsigned long long) X(float) X(double) X(vec2) X(vec3) X(vec4) X(quat) X(aabb)

#define QE_RTTI_EXTERN_LOCAL_FIELD(T) extern template class CRTTILocalFieldT<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_LOCAL_VALUE_TYPE(QE_RTTI_EXTERN_LOCAL_FIELD)
#undef QE_RTTI_EXTERN_LOCAL_FIELD
extern template class CRTTILocalFieldT<kvl::string_base<char>, CRTTIFieldString>;
extern template class CRTTILocalFieldT<rtti::WString, CRTTIFieldWString>;
