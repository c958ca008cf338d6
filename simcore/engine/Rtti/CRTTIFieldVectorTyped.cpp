#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"
#include "simcore/engine/Rtti/ValueDom.h"
#include "simcore/engine/Rtti/ValueText.h"

namespace {

// Strings compare byte by byte (case-sensitive); everything else with its own ==, so
// floats compare exactly.
template <class T>
bool VecFieldElementEquals(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, kvl::string_base<char>>) {
    return a.length() == b.length() && std::memcmp(a.c_str(), b.c_str(), a.length()) == 0;
  } else {
    return a == b;
  }
}

// A box whose span is negative or not a number in any component is the empty box.
inline void VecFieldCanonicalBox(aabb& box) {
  const vec3& s = box.span;
  if (s.x < 0.f || s.y < 0.f || s.z < 0.f || std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z))
    box = aabb::EMPTY;
}

// Bytes left between the file position and its end (0 past the end).
inline std::int64_t VecFieldBytesLeft(const fs::ifile& in) {
  const std::int64_t left = in.length() - in.tell();
  return left > 0 ? left : 0;
}

}  // namespace

template <class T>
kvl::string_base<char> CRTTIFieldVectorTyped<T>::ToString(const CRTTIObject* obj) {
  VectorType values;
  Get(obj, values);
  return this->ConvertToString(values);
}

template <class T>
void CRTTIFieldVectorTyped<T>::FromString(CRTTIObject* obj, const char* text) const {
  VectorType values;
  this->ConvertFromString(text, values);
  Set(obj, values);
}

template <class T>
bool CRTTIFieldVectorTyped<T>::CompareStringA(const CRTTIObject* obj, const char* text) const {
  VectorType parsed;
  this->ConvertFromString(text, parsed);
  VectorType current;
  Get(obj, current);
  if (parsed.size() != current.size()) return false;
  for (unsigned i = 0; i < parsed.size(); ++i)
    if (!VecFieldElementEquals(parsed[i], current[i])) return false;
  return true;
}

template <class T>
void CRTTIFieldVectorTyped<T>::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  VectorType values;
  const int count = in.CountChildren("Val");
  if (count > 0) values.reserve(static_cast<unsigned>(count));
  if (in.EnterChild("Val")) {
    do {
      // Value-initialised: 0, zero vectors and box, identity quaternion and matrices, "".
      T element{};
      rtti::LoadValueText(in, element);
      values.push_back(element);
      in.LeaveNode();
    } while (in.EnterNextSibling("Val"));
  }
  Set(obj, values);
}

template <class T>
void CRTTIFieldVectorTyped<T>::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  if (VecFieldBytesLeft(in) < 4) {
    SC_LOG_ERROR("CRTTIFieldVectorTyped: field '{}' has no element count in the file; value kept", this->GetName());
    return;
  }
  const std::int32_t count = static_cast<std::int32_t>(in.get_uint());
  VectorType values;
  if (count > 0) {
    const std::int64_t left = VecFieldBytesLeft(in);
    // The least bytes one element takes: its image, one byte for a bool, the 2-byte length
    // of an empty string.
    constexpr std::int64_t kMinElement =
        std::is_same_v<T, kvl::string_base<char>> ? 2 : (std::is_same_v<T, bool> ? 1 : rtti::kVectorElementSize<T>);
    if (static_cast<std::int64_t>(count) * kMinElement > left) {
      SC_LOG_ERROR("CRTTIFieldVectorTyped: field '{}' claims {} elements, the file holds {} bytes; value kept",
                   this->GetName(), count, left);
      return;
    }
    values.reserve(static_cast<unsigned>(count));
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, kvl::string_base<char>>) {
      const bool failedBefore = in.read_failed();
      for (std::int32_t i = 0; i < count; ++i) {
        T element{};
        in >> element;
        if (in.read_failed() && !failedBefore) {
          SC_LOG_ERROR("CRTTIFieldVectorTyped: field '{}' ends inside element {} of {}; value kept", this->GetName(),
                       i, count);
          return;
        }
        values.push_back(element);
      }
    } else {
      values.resize(static_cast<unsigned>(count));
      const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(T);
      if (in.read(values.data(), bytes) != bytes) {
        SC_LOG_ERROR("CRTTIFieldVectorTyped: field '{}' ends inside its {} elements; value kept", this->GetName(),
                     count);
        return;
      }
    }
  }
  Set(obj, values);
}

template <class T>
CRTTIField* CRTTIFieldVectorTyped<T>::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<VectorType, CRTTIFieldVectorTyped<T>>();
}

template <class T>
void CRTTIFieldVectorTyped<T>::WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const {
  VectorType values;
  Get(obj, values);
  // Compound elements come out as nested one-line arrays; an empty box as 0,0,0,-1,-1,-1.
  for (const T& v : values) rtti::WriteValueToDom(out, v);
}

template <class T>
void CRTTIFieldVectorTyped<T>::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const {
  VectorType values;
  const std::size_t n = in.Size();
  if (n >= 2) {
    values.reserve(static_cast<unsigned>(n - 1));
    for (std::size_t i = 1; i < n; ++i) {
      T element{};
      rtti::ReadValueFromDom(in[i], element);
      if constexpr (std::is_same_v<T, aabb>) VecFieldCanonicalBox(element);
      values.push_back(element);
    }
  }
  Set(obj, values);
}

#define QE_RTTI_INSTANTIATE_VECTOR_FIELD(T) template class CRTTIFieldVectorTyped<T>;
QE_RTTI_FOR_EACH_VECTOR_ELEMENT(QE_RTTI_INSTANTIATE_VECTOR_FIELD)
#undef QE_RTTI_INSTANTIATE_VECTOR_FIELD
