#pragma once
// The value-field layer: CRTTIFieldWithType<T> knows the value type (precision, text
// conversions of one value and of a list), CRTTIFieldTyped<T> implements every form of the
// field (text, text document, binary file, buffer, document) through two abstract accessors,
// Get and Set, that concrete classes provide (native members, script members, locals...).
// Forms pass the value through a temporary that starts at the type's start value (0,
// identity quaternion and matrices), so a Get that writes nothing yields that value.
#include <type_traits>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "simcore/engine/Rtti/ValueText.h"

namespace rtti {

// Kind and default editor flags of a value field of T.
template <class T>
struct ValueFieldTraits;

#define QE_RTTI_VALUE_TRAITS(T, kind, editFlags)                         \
  template <>                                                            \
  struct ValueFieldTraits<T> {                                           \
    static constexpr ERTTIType kType = kind;                             \
    static constexpr ERTTIEditFlags kEditFlags = editFlags;              \
  };
QE_RTTI_VALUE_TRAITS(char, RTTI_TYPE_CHAR, 0x1)
QE_RTTI_VALUE_TRAITS(unsigned char, RTTI_TYPE_UCHAR, 0x1)
QE_RTTI_VALUE_TRAITS(short, RTTI_TYPE_SHORT, 0x1)
QE_RTTI_VALUE_TRAITS(unsigned short, RTTI_TYPE_USHORT, 0x1)
QE_RTTI_VALUE_TRAITS(int, RTTI_TYPE_INT, 0x1)
QE_RTTI_VALUE_TRAITS(unsigned int, RTTI_TYPE_UINT, 0x1)
QE_RTTI_VALUE_TRAITS(long long, RTTI_TYPE_INT64, 0x1)
QE_RTTI_VALUE_TRAITS(unsigned long long, RTTI_TYPE_UINT64, 0x1)
QE_RTTI_VALUE_TRAITS(float, RTTI_TYPE_FLOAT, 0x1)
QE_RTTI_VALUE_TRAITS(double, RTTI_TYPE_DOUBLE, 0x1)
QE_RTTI_VALUE_TRAITS(bool, RTTI_TYPE_BOOL, 0x8)
QE_RTTI_VALUE_TRAITS(vec2, RTTI_TYPE_VEC2, 0x2001)
QE_RTTI_VALUE_TRAITS(vec3, RTTI_TYPE_VEC3, 0x2001)
QE_RTTI_VALUE_TRAITS(vec4, RTTI_TYPE_VEC4, 0x2001)
QE_RTTI_VALUE_TRAITS(quat, RTTI_TYPE_QUAT, 0x2001)
QE_RTTI_VALUE_TRAITS(mtx34, RTTI_TYPE_MTX34, 0x2001)
QE_RTTI_VALUE_TRAITS(mtx44, RTTI_TYPE_MTX44, 0x2001)
QE_RTTI_VALUE_TRAITS(aabb, RTTI_TYPE_AABB, 0x2001)
QE_RTTI_VALUE_TRAITS(uint4, RTTI_TYPE_USERDATA, 0x1)
#undef QE_RTTI_VALUE_TRAITS

}  // namespace rtti

template <class T>
class CRTTIFieldWithType : public CRTTIField {
 public:
  using ValueType = T;

  CRTTIFieldWithType() = default;
  // Rebuilds a stored descriptor: the field's members only (see CRTTIField); none of its own.
  explicit CRTTIFieldWithType(ClassReaderResolve const& image) : CRTTIField(image) {}
  CRTTIFieldWithType(const CRTTIFieldWithType&) = default;

  int GetPrecision() const { return m_Precision; }
  // The characters that split the text of a list of T.
  static const char* GetSeparators() { return rtti::kValueListSeparators; }
  // No range applies to plain values; the metadata ranges serve the editor only.
  void Clamp(T&) const {}

  kvl::string_base<char> ConvertToString(const T& value) const {
    kvl::string_base<char> out;
    rtti::AppendValueText(out, value, GetPrecision());
    return out;
  }
  template <class A, unsigned N>
  kvl::string_base<char> ConvertToString(const kvl::vector<T, A, N>& values) const {
    kvl::string_base<char> out;
    rtti::FormatValueList(out, ';', values, GetPrecision());
    return out;
  }
  // Never fails: unreadable components read as 0 (null reads as the empty text).
  void ConvertFromString(const char* text, T& out) const { rtti::ParseValueText(text, out); }
  template <class A, unsigned N>
  void ConvertFromString(const char* text, kvl::vector<T, A, N>& out) const {
    rtti::ParseValueList(text, GetSeparators(), out);
  }

  // The canonical text of `text` (read, then written with this field's precision).
  const kvl::string_base<char> ClampString(const char* text) const override {
    T value{};
    ConvertFromString(text, value);
    return ConvertToString(value);
  }

 protected:
  // Adds the precision item r (decimals of every "%.*f" form); other keys go to the base.
  bool ParseInitToken(char key, const char* value) override;
};

template <class T>
class CRTTIFieldTyped : public CRTTIFieldWithType<T> {
 public:
  // Compound values travel by constant reference, scalars by value.
  using SetArg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

  CRTTIFieldTyped() {
    this->m_Type = rtti::ValueFieldTraits<T>::kType;
    this->m_EditFlags = rtti::ValueFieldTraits<T>::kEditFlags;
  }
  // Rebuilds a stored descriptor; the type and editor flags are the imaged ones.
  explicit CRTTIFieldTyped(ClassReaderResolve const& image) : CRTTIFieldWithType<T>(image) {}
  CRTTIFieldTyped(const CRTTIFieldTyped&) = default;

  // Writes exactly one T (its storage bytes) at `out`; true.
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override;
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  // Exact compare with the value the text parses to (integers in T's width, floats in
  // single precision).
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // Reads the value's bytes at the file position; a file that ends early logs an error and
  // leaves the field unchanged.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // 0 (nothing written) when `capacity` is below the value's size.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // The caller supplies GetBufferDataSize bytes; returns the bytes consumed.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  int FromBufferToDom(dom::IWriter& out, const char* in) const override;
  void WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const override;
  void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const override;

  // A new virtual field of this value type (kind and editor defaults only, no name, no
  // destinations), owned by the caller; null when out of memory.
  CRTTIField* CreateVirtualField() const override;

  // Parses as FromString, then stores through SetClamped.
  virtual void FromStringClamped(CRTTIObject* obj, const char* text) const;
  virtual void SetClamped(CRTTIObject* obj, T& value) const { Set(obj, value); }
  virtual void Get(const CRTTIObject* obj, T& out) const = 0;
  virtual void Set(CRTTIObject* obj, SetArg value) const = 0;
};

#define QE_RTTI_FOR_EACH_VALUE_TYPE(X)                                                                    \
  X(char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long long)                 \
  X(unsigned long long) X(float) X(double) X(bool) X(vec2) X(vec3) X(vec4) X(quat) X(mtx34) X(mtx44) \
  X(aabb) X(uint4)

#define QE_RTTI_EXTERN_VALUE_FIELD(T)          \
  extern template class CRTTIFieldWithType<T>; \
  extern template class CRTTIFieldTyped<T>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_EXTERN_VALUE_FIELD)
#undef QE_RTTI_EXTERN_VALUE_FIELD
