#pragma once
// CRTTIFieldVectorTypedNative<V, Base>: the field of a vector member at a fixed offset of
// the holder, optionally behind a getter and setter (CRTTIFieldTypedNative), plus the
// buffer form of vectors: a signed 32-bit byte length L, then L bytes of element images.
// The buffer form always reads the member itself (never the getter); on reading, a setter
// still decides whether the member is written. String elements have no memory image: their
// vectors use the base family's text-carrying buffer form instead.
#include <climits>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"

template <class V, class Base>
class CRTTIFieldVectorTypedNative : public CRTTIFieldTypedNative<V, Base>, public rtti::IBoundedBufferField {
  using Native = CRTTIFieldTypedNative<V, Base>;
  using Element = typename V::value_type;
  static constexpr bool kRawElements = std::is_trivially_copyable_v<Element>;
  static constexpr int kElementSize = static_cast<int>(sizeof(Element));

 public:
  using typename Native::Getter;
  using typename Native::Setter;

  // Does not name or register the field: registration calls Initialize and AddField.
  explicit CRTTIFieldVectorTypedNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : Native(offset, getter, setter) {}
  CRTTIFieldVectorTypedNative(const CRTTIFieldVectorTypedNative&) = default;

  // A vector has no flat byte range inside the object: false, nothing written.
  bool GetDataRange(unsigned*, unsigned*) const override { return false; }

  // 4 + the element bytes of the member; 0 without an object or when that does not fit
  // an int.
  int GetBufferDataSize(const CRTTIObject* obj) const override {
    if constexpr (!kRawElements) return Base::GetBufferDataSize(obj);
    if (obj == nullptr) return 0;
    const std::int64_t bytes = RecordBytes(Member(obj).size());
    return bytes > INT_MAX ? 0 : static_cast<int>(bytes);
  }

  // The member's record; 0 (nothing written) when `capacity` is below its size.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    if constexpr (!kRawElements) return Base::ToBuffer(obj, out, capacity);
    if (obj == nullptr || out == nullptr) return 0;
    const V& member = Member(obj);
    const std::int64_t bytes = RecordBytes(member.size());
    if (bytes > INT_MAX || capacity < bytes) return 0;
    const std::int32_t length = static_cast<std::int32_t>(bytes - 4);
    std::memcpy(out, &length, 4);
    if (length > 0) std::memcpy(out + 4, member.data(), static_cast<std::size_t>(length));
    return static_cast<int>(bytes);
  }

  // Trusts the length the record holds (the caller guarantees the bytes); a negative
  // length logs an error, stores nothing and consumes the 4 length bytes.
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    if constexpr (!kRawElements) return Base::FromBuffer(obj, in);
    const int used = FromBufferBounded(obj, in, INT_MAX);
    return used < 0 ? 4 : used;
  }

  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    if constexpr (!kRawElements) return rtti::FromBufferViaPaddedCopy(*this, obj, in, available);
    if (in == nullptr || available < 4) {
      SC_LOG_ERROR("CRTTIFieldVectorTypedNative: field '{}' needs 4 length bytes, {} remain", this->GetName(),
                   available);
      return -1;
    }
    std::int32_t length = 0;
    std::memcpy(&length, in, 4);
    if (length < 0 || length > available - 4) {
      SC_LOG_ERROR("CRTTIFieldVectorTypedNative: field '{}' has a record of {} bytes, {} remain; nothing stored",
                   this->GetName(), length, available - 4);
      return -1;
    }
    // A length that is not a whole number of elements: the whole elements are taken and
    // the record is consumed as written.
    const unsigned count = static_cast<unsigned>(length / kElementSize);
    const char* elements = in + 4;
    CRTTIObject* holder = rtti::detail::GetFieldHolder(obj, this->m_Flags);
    if (this->m_Setter == nullptr) {
      V& member = *reinterpret_cast<V*>(const_cast<char*>(this->MemberAddress(holder)));
      member.resize(count);
      CopyElements(member.data(), elements, count);
    } else {
      V values;
      values.resize(count);
      CopyElements(values.data(), elements, count);
      if (this->m_Setter(holder, values)) {
        *reinterpret_cast<V*>(const_cast<char*>(this->MemberAddress(holder))) = values;
      }
    }
    return 4 + length;
  }

 private:
  static std::int64_t RecordBytes(unsigned count) { return 4 + static_cast<std::int64_t>(count) * kElementSize; }

  const V& Member(const CRTTIObject* obj) const {
    return *reinterpret_cast<const V*>(this->MemberAddress(rtti::detail::GetFieldHolder(obj, this->m_Flags)));
  }

  // Bool images from outside may hold any byte: anything but 0 reads as true.
  static void CopyElements(Element* out, const char* in, unsigned count) {
    if constexpr (!kRawElements) {
      (void)out, (void)in, (void)count;
    } else if constexpr (std::is_same_v<Element, bool>) {
      for (unsigned i = 0; i < count; ++i) out[i] = in[i] != 0;
    } else if (count > 0) {
      std::memcpy(static_cast<void*>(out), in, static_cast<std::size_t>(count) * sizeof(Element));
    }
  }
};

namespace rtti {
// The native vector field of element type T.
template <class T>
using VectorFieldNative = CRTTIFieldVectorTypedNative<VectorFieldValue<T>, CRTTIFieldVectorTyped<T>>;
}  // namespace rtti

#define QE_RTTI_FOR_EACH_NATIVE_VECTOR_ELEMENT(X)                                                         \
  X(char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long long)                 \
  X(unsigned long long) X(float) X(double) X(bool) X(vec2) X(vec3) X(vec4) X(quat) X(mtx34) X(mtx44) \
  X(aabb)

#define QE_RTTI_EXTERN_NATIVE_VECTOR_FIELD(T) \
  extern template class CRTTIFieldVectorTypedNative<rtti::VectorFieldValue<T>, CRTTIFieldVectorTyped<T>>;
QE_RTTI_FOR_EACH_NATIVE_VECTOR_ELEMENT(QE_RTTI_EXTERN_NATIVE_VECTOR_FIELD)
#undef QE_RTTI_EXTERN_NATIVE_VECTOR_FIELD
