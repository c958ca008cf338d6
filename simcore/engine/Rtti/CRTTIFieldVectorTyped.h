#pragma once
// CRTTIFieldVectorTyped<T>: the field family of a reflected member holding a kvl::vector of
// T. Every form (list text, text document, file record, document array) is implemented
// here once, always moving the whole vector through the two abstract accessors Get and
// Set: a load fills a fresh temporary and stores it with one Set, so it replaces the
// whole value. The family has no buffer form; native vector fields add one.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"

namespace rtti {

// Kind, default editor flags and inline element count of a vector field of T. The inline
// count is what fits into 8 bytes (0 for larger elements).
template <class T>
struct VectorFieldTraits;

#define QE_RTTI_VECTOR_TRAITS(T, kind, editFlags)                                 \
  template <>                                                                     \
  struct VectorFieldTraits<T> {                                                   \
    static constexpr ERTTIType kType = kind;                                      \
    static constexpr ERTTIEditFlags kEditFlags = editFlags;                       \
    static constexpr unsigned kInline = sizeof(T) <= 8 ? unsigned(8 / sizeof(T)) : 0u; \
  };
QE_RTTI_VECTOR_TRAITS(char, RTTI_TYPE_CHAR_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(unsigned char, RTTI_TYPE_UCHAR_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(short, RTTI_TYPE_SHORT_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(unsigned short, RTTI_TYPE_USHORT_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(int, RTTI_TYPE_INT_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(unsigned int, RTTI_TYPE_UINT_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(long long, RTTI_TYPE_INT64_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(unsigned long long, RTTI_TYPE_UINT64_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(float, RTTI_TYPE_FLOAT_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(double, RTTI_TYPE_DOUBLE_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(bool, RTTI_TYPE_BOOL_VECTOR, 0x1000002008ull)
QE_RTTI_VECTOR_TRAITS(vec2, RTTI_TYPE_VEC2_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(vec3, RTTI_TYPE_VEC3_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(vec4, RTTI_TYPE_VEC4_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(quat, RTTI_TYPE_QUAT_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(mtx34, RTTI_TYPE_MTX34_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(mtx44, RTTI_TYPE_MTX44_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(aabb, RTTI_TYPE_AABB_VECTOR, 0x1000002001ull)
QE_RTTI_VECTOR_TRAITS(kvl::string_base<char>, RTTI_TYPE_STRING_VECTOR, 0x1000002001ull)
#undef QE_RTTI_VECTOR_TRAITS

// The value type of a vector field of T.
template <class T>
using VectorFieldValue = kvl::vector<T, kvl::vector_allocators::heap_allocator<T>, VectorFieldTraits<T>::kInline>;

// Bytes of one element in the file and buffer forms (its memory image).
template <class T>
inline constexpr int kVectorElementSize = static_cast<int>(sizeof(T));

}  // namespace rtti

template <class T>
class CRTTIFieldVectorTyped : public CRTTIFieldWithType<T> {
 public:
  using VectorType = rtti::VectorFieldValue<T>;
  using SetArg = const VectorType&;

  CRTTIFieldVectorTyped() {
    this->m_Type = rtti::VectorFieldTraits<T>::kType;
    this->m_EditFlags = rtti::VectorFieldTraits<T>::kEditFlags;
    if constexpr (std::is_same_v<T, double>) this->SetPrecision(10);
  }
  // Rebuilds a stored descriptor; the type, editor flags and precision are the imaged ones.
  explicit CRTTIFieldVectorTyped(ClassReaderResolve const& image) : CRTTIFieldWithType<T>(image) {}
  CRTTIFieldVectorTyped(const CRTTIFieldVectorTyped&) = default;

  // The list form: every element's text followed by ";".
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // Stores the list read from `text`; null or empty stores the empty vector.
  void FromString(CRTTIObject* obj, const char* text) const override;
  // Exact element-wise compare with the list read from `text` (no float tolerance).
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  // One "Val" child per element; no children stores the empty vector.
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // Count, then the elements. A count the file cannot hold logs an error and keeps the
  // value; a count of 0 or less stores the empty vector.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  CRTTIField::ESizeType GetSizeType() const override { return CRTTIField::SIZE_INDIVIDUAL; }
  // No buffer form at this level: 0.
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  int FromBufferToDom(dom::IWriter&, const char*) const override { return 0; }
  // A new virtual field of this vector type (defaults only), owned by the caller; null
  // when out of memory.
  CRTTIField* CreateVirtualField() const override;
  void WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const override;
  // Items 1.. are the elements; fewer than two items store the empty vector.
  void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const override;

  // Replaces `out` with the field's value in `obj`.
  virtual void Get(const CRTTIObject* obj, VectorType& out) const = 0;
  // Replaces the field's whole value.
  virtual void Set(CRTTIObject* obj, const VectorType& value) const = 0;
};

#define QE_RTTI_FOR_EACH_VECTOR_ELEMENT(X)                                                                \
  X(char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long long)                 \
  X(unsigned long long) X(float) X(double) X(bool) X(vec2) X(vec3) X(vec4) X(quat) X(mtx34) X(mtx44) \
  X(aabb) X(kvl::string_base<char>)

extern template class CRTTIFieldWithType<kvl::string_base<char>>;
#define QE_RTTI_EXTERN_VECTOR_FIELD(T) extern template class CRTTIFieldVectorTyped<T>;
QE_RTTI_FOR_EACH_VECTOR_ELEMENT(QE_RTTI_EXTERN_VECTOR_FIELD)
#undef QE_RTTI_EXTERN_VECTOR_FIELD
