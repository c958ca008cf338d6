#pragma once
// Fields whose value the script side of an object sees:
//  - CRTTIFieldTypedEngineNativeScript<T, Base>: a member of the script part at a fixed
//    offset (the script part is asked for whatever the field's flags say);
//  - CRTTIFieldStaticTypedEngineNativeScript<T>: one variable outside every object, shared
//    by all objects of the class;
//  - CRTTIFieldDummyTypedEngineNativeScript<T, Base>: an editor entry with no storage.
// Each supplies only the accessors; every text, document and buffer form is Base's.
#include <type_traits>

#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ValueBuffer.h"

namespace rtti::detail {

// The value a storage-less field reads: zero, false, empty, identity rotations and matrices
// (the math types start as identities).
template <class T>
inline void AssignStartValue(T& out) {
  out = T{};
}

}  // namespace rtti::detail

template <class T, class Base>
class CRTTIFieldTypedEngineNativeScript : public Base {
 public:
  using Getter = void (*)(const CRTTIObject* holder, T& out);
  using Setter = bool (*)(CRTTIObject* holder, const T& value);

  // Does not name or register the field (see CRTTIField::Initialize, CRTTI::AddField).
  explicit CRTTIFieldTypedEngineNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : m_Offset(offset), m_Setter(setter), m_Getter(getter) {}
  CRTTIFieldTypedEngineNativeScript(const CRTTIFieldTypedEngineNativeScript&) = default;
  ~CRTTIFieldTypedEngineNativeScript() override = default;

  // The component property object holding the member; null unless the field is a property.
  cbs::prop::IProperty* GetProperty(const CRTTIObject* obj) const override {
    if (!this->IsProperty() || obj == nullptr) return nullptr;
    const char* value = MemberAddress(obj->GetScriptRTTIObject());
    return reinterpret_cast<cbs::prop::IProperty*>(const_cast<char*>(value) - rtti::detail::kPropertyValueOffset<T>);
  }
  // Offset in the script part and size of the member (each written only when asked); true.
  bool GetDataRange(unsigned* offset, unsigned* size) const override {
    if (offset) *offset = static_cast<unsigned>(m_Offset);
    if (size) *size = static_cast<unsigned>(sizeof(T));
    return true;
  }
  void Get(const CRTTIObject* obj, T& out) const override {
    const CRTTIObject* holder = obj->GetScriptRTTIObject();
    if (m_Getter) {
      m_Getter(holder, out);
      return;
    }
    out = StoredValue(holder);
  }
  // The setter, when present, may veto the write by answering false.
  void Set(CRTTIObject* obj, typename Base::SetArg value) const override {
    CRTTIObject* holder = obj->GetScriptRTTIObject();
    // A text view is copied first: it may point into the stored text itself.
    decltype(auto) v = rtti::detail::SetterValue<T>(value);
    if (m_Setter && !m_Setter(holder, v)) return;
    T& stored = const_cast<T&>(StoredValue(holder));
    if (&stored == &v) return;
    stored = v;
  }

  int GetMemberOffset() const { return m_Offset; }

 protected:
  const char* MemberAddress(const CRTTIObject* holder) const {
    return reinterpret_cast<const char*>(holder) + m_Offset;
  }
  const T& StoredValue(const CRTTIObject* holder) const { return *reinterpret_cast<const T*>(MemberAddress(holder)); }

  int m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

template <class T>
class CRTTIFieldStaticTypedEngineNativeScript : public CRTTIFieldTyped<T> {
 public:
  using Getter = void (*)(const CRTTIObject* holder, T& out);
  using Setter = bool (*)(CRTTIObject* holder, const T& value);

  // `storage` is borrowed for the field's lifetime. Such fields are never serialized.
  explicit CRTTIFieldStaticTypedEngineNativeScript(T* storage, Getter getter = nullptr, Setter setter = nullptr)
      : m_Storage(storage), m_Setter(setter), m_Getter(getter) {
    this->SetSerialize(false);
  }
  CRTTIFieldStaticTypedEngineNativeScript(const CRTTIFieldStaticTypedEngineNativeScript&) = default;
  ~CRTTIFieldStaticTypedEngineNativeScript() override = default;

  // The raw bytes of the value read through Get; 0 (nothing written) when they do not fit.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    if (capacity < rtti::ValueBufferSize<T>) return 0;
    T value{};
    Get(obj, value);
    return rtti::ValueToBuffer(value, out, capacity);
  }
  // Reads the raw bytes of T and passes them to Set; the byte count.
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    T value{};
    const int used = rtti::ValueFromBuffer(in, value);
    Set(obj, value);
    return used;
  }
  void Get(const CRTTIObject* obj, T& out) const override {
    if (m_Getter) {
      m_Getter(obj->GetScriptRTTIObject(), out);
      return;
    }
    out = *m_Storage;
  }
  void Set(CRTTIObject* obj, typename CRTTIFieldTyped<T>::SetArg value) const override {
    if (m_Setter && !m_Setter(obj->GetScriptRTTIObject(), value)) return;
    *m_Storage = value;
  }

 private:
  T* m_Storage;
  Setter m_Setter;
  Getter m_Getter;
};

template <class T, class Base>
class CRTTIFieldDummyTypedEngineNativeScript : public Base {
 public:
  // Such fields are never serialized.
  CRTTIFieldDummyTypedEngineNativeScript() { this->SetSerialize(false); }
  CRTTIFieldDummyTypedEngineNativeScript(const CRTTIFieldDummyTypedEngineNativeScript&) = default;

  // No storage: nothing is written or read, always 0.
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  // Always the start value of T, whatever was set.
  void Get(const CRTTIObject*, T& out) const override { rtti::detail::AssignStartValue(out); }
  void Set(CRTTIObject*, typename Base::SetArg) const override {}
};

#define QE_RTTI_FOR_EACH_SCRIPT_VALUE_TYPE(X)                                                             \
  X(bool) X(char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long long)         \
  X(unsigned long long) X(float) X(double) X(vec2) X(vec3) X(vec4) X(quat) X(mtx34) X(mtx44) X(aabb)
#define QE_RTTI_FOR_EACH_STATIC_SCRIPT_VALUE_TYPE(X)                                                      \
  X(bool) X(char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long long)         \
  X(unsigned long long) X(float) X(double)

#define QE_RTTI_EXTERN_SCRIPT_VALUE_FIELD(T)                                  \
  extern template class CRTTIFieldTypedEngineNativeScript<T, CRTTIFieldTyped<T>>; \
  extern template class CRTTIFieldDummyTypedEngineNativeScript<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_SCRIPT_VALUE_TYPE(QE_RTTI_EXTERN_SCRIPT_VALUE_FIELD)
#undef QE_RTTI_EXTERN_SCRIPT_VALUE_FIELD
#define QE_RTTI_EXTERN_STATIC_SCRIPT_FIELD(T) extern template class CRTTIFieldStaticTypedEngineNativeScript<T>;
QE_RTTI_FOR_EACH_STATIC_SCRIPT_VALUE_TYPE(QE_RTTI_EXTERN_STATIC_SCRIPT_FIELD)
#undef QE_RTTI_EXTERN_STATIC_SCRIPT_FIELD
