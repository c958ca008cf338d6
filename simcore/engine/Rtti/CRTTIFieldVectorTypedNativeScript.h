#pragma once
// Vector of plain elements (char, unsigned char, vec3) held by the script-side part of the
// reflected object, with optional accessors. Buffer form: a u32 byte count, then the
// elements' raw bytes; it works on the member directly, bypassing the accessors.
#include <cstdint>
#include <cstring>

#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

template <class T>
class CRTTIFieldVectorTypedNativeScript : public CRTTIFieldVectorTyped<T> {
 public:
  using VectorType = typename CRTTIFieldVectorTyped<T>::VectorType;
  using Getter = void (*)(const CRTTIObject* holder, VectorType& out);
  using Setter = bool (*)(CRTTIObject* holder, const VectorType& value);

  // Does not name or register the field (the registering code does).
  CRTTIFieldVectorTypedNativeScript(int offset, Setter setter, Getter getter)
      : m_Offset(offset), m_Setter(setter), m_Getter(getter) {}
  CRTTIFieldVectorTypedNativeScript(const CRTTIFieldVectorTypedNativeScript&) = default;

  void Get(const CRTTIObject* obj, VectorType& out) const override {
    const CRTTIObject* holder = obj->GetScriptRTTIObject();
    if (m_Getter)
      m_Getter(holder, out);
    else
      out = Member(holder);
  }
  // Stores unless a setter refuses.
  void Set(CRTTIObject* obj, const VectorType& value) const override {
    CRTTIObject* holder = obj->GetScriptRTTIObject();
    if (m_Setter && !m_Setter(holder, value)) return;
    const_cast<VectorType&>(Member(holder)) = value;
  }

  // 0 with nothing written when `capacity` is below the byte count plus 4.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    const VectorType& v = Member(obj->GetScriptRTTIObject());
    const std::uint32_t bytes = v.size() * static_cast<std::uint32_t>(sizeof(T));
    if (capacity < 0 || static_cast<std::uint64_t>(capacity) < bytes + 4ull) return 0;
    std::memcpy(out, &bytes, 4);
    if (bytes) std::memcpy(out + 4, v.data(), bytes);
    return static_cast<int>(bytes + 4);
  }
  // Trusts the byte count (the caller supplies GetBufferDataSize bytes); returns it plus 4.
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, in, 4);
    VectorType& v = const_cast<VectorType&>(Member(obj->GetScriptRTTIObject()));
    v.clear();
    const std::uint32_t count = bytes / static_cast<std::uint32_t>(sizeof(T));
    v.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      T element;
      std::memcpy(&element, in + 4 + i * sizeof(T), sizeof(T));
      v.push_back(element);
    }
    return static_cast<int>(bytes + 4);
  }
  int GetBufferDataSize(const CRTTIObject* obj) const override {
    return static_cast<int>(Member(obj->GetScriptRTTIObject()).size() * sizeof(T) + 4);
  }

  int GetMemberOffset() const { return m_Offset; }

 private:
  const VectorType& Member(const CRTTIObject* holder) const {
    return *reinterpret_cast<const VectorType*>(reinterpret_cast<const char*>(holder) + m_Offset);
  }

  int m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};
