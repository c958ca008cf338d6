#include "simcore/engine/Rtti/CRTTIFieldEnum.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/kvl/format.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace {

// Shared forms of enum and flags fields; F is the field class (Get/Set of T).
template <class T, class F>
bool EnumFieldReadFile(const F& field, fs::ifile& in, T& out) {
  char bytes[sizeof(T)];
  if (in.read(bytes, sizeof(T)) != sizeof(T)) {
    SC_LOG_ERROR("{}: field '{}' ends past the end of the file; value kept", "CRTTIFieldEnum", field.GetName());
    return false;
  }
  std::memcpy(&out, bytes, sizeof(T));
  return true;
}

template <class T>
void EnumFieldWriteDom(dom::IWriter& out, T value) {
  if constexpr (sizeof(T) == 8)
    out.Int64(value);
  else
    out.Int(static_cast<std::int32_t>(value));
}

template <class T, class F>
bool EnumFieldReadDom(const F& field, const dom::IReader::Array& in, T& out) {
  const dom::IReader::Value v = in.Size() > 1 ? in[1] : dom::IReader::Value();
  if (!v.IsNumber()) {
    SC_LOG_ERROR("{}: field '{}' has no number in its document entry; value kept", "CRTTIFieldEnum", field.GetName());
    return false;
  }
  if constexpr (sizeof(T) == 8)
    out = static_cast<T>(v.GetInt64());
  else
    out = static_cast<T>(v.GetInt());
  return true;
}

const char* EnumFieldNodeText(ITextDeserializer& in) {
  const char* text = in.GetNodeValue();
  return text ? text : "";
}

template <class T>
kvl::string_base<char> EnumFieldTypeMismatch(const CRTTIField& lhs, const CRTTIField& rhs) {
  kvl::string_base<char> report;
  if (typeid(lhs) != typeid(rhs)) {
    const char* a = typeid(lhs).name();
    const char* b = typeid(rhs).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(a, b));
  }
  return report;
}

// What enum and flags fields share: the value of width T travels unchanged through files,
// buffers and documents; only their text forms differ.
template <class F, class T>
struct EnumLikeOps {
  static bool CompareStringA(const F& field, const CRTTIObject* obj, const char* text) {
    const kvl::string_base<char> mine = const_cast<F&>(field).ToString(obj);
    return std::strcmp(mine.c_str(), text ? text : "") == 0;
  }
  static void LoadFile(const F& field, CRTTIObject* obj, fs::ifile& in) {
    T value = 0;
    if (EnumFieldReadFile(field, in, value)) field.Set(obj, value);
  }
  static int ToBuffer(const F& field, const CRTTIObject* obj, char* out, int capacity) {
    if (capacity < static_cast<int>(sizeof(T))) return 0;
    T value = 0;
    field.Get(obj, value);
    std::memcpy(out, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
  }
  static int FromBuffer(const F& field, CRTTIObject* obj, const char* in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    field.Set(obj, value);
    return static_cast<int>(sizeof(T));
  }
  static int FromBufferToDom(dom::IWriter& out, const char* in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    EnumFieldWriteDom(out, value);
    return static_cast<int>(sizeof(T));
  }
  static void WriteToDom(const F& field, dom::IWriter& out, const CRTTIObject* obj) {
    T value = 0;
    field.Get(obj, value);
    EnumFieldWriteDom(out, value);
  }
  static void ReadFromDom(const F& field, const dom::IReader::Array& in, CRTTIObject* obj) {
    T value = 0;
    if (EnumFieldReadDom(field, in, value)) field.Set(obj, value);
  }
  static void AppendEntryComparison(const F& field, const CRTTI* lhsClass, const CRTTI* rhsClass,
                                    const CRTTIField& other, const char* className,
                                    kvl::string_base<char>& report) {
    report.append(EnumFieldTypeMismatch<T>(field, other));
    if (const auto* same = dynamic_cast<const F*>(&other))
      report.append(field.CEnumInfoT<T>::ClassWriterCompare(lhsClass, rhsClass, *same));
    else
      kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args(className));
  }
  // Null when out of memory.
  static CRTTIFieldVirtual<T, F>* CreateVirtualField(const F& field) {
    auto* created = new (std::nothrow) CRTTIFieldVirtual<T, F>();
    if (created) created->CEnumInfoT<T>::CopyFrom(field);
    return created;
  }
};

}  // namespace

// --- Section: enum fields

template <class T>
CRTTIFieldEnumT<T>::CRTTIFieldEnumT() {
  m_Type = rtti::EnumFieldTraits<T>::kEnum;
  m_EditFlags = rtti::kEnumFieldEditFlags;
}

template <class T>
kvl::string_base<char> CRTTIFieldEnumT<T>::ConvertToString(T value) {
  const rtti::EnumTypeEntry* e = this->FindByValue(value);
  if (!e) return kvl::string_base<char>("undefined");
  return kvl::string_base<char>(e->Name.view());
}

template <class T>
bool CRTTIFieldEnumT<T>::ConvertFromString(const char* text, T& out) const {
  const rtti::EnumTypeEntry* e = this->FindByName(text ? text : "");
  if (!e) return false;
  out = static_cast<T>(e->Value);
  return true;
}

template <class T>
kvl::string_base<char> CRTTIFieldEnumT<T>::ToString(const CRTTIObject* obj) {
  T value = 0;
  Get(obj, value);
  return ConvertToString(value);
}

template <class T>
void CRTTIFieldEnumT<T>::FromString(CRTTIObject* obj, const char* text) const {
  T value = 0;
  if (ConvertFromString(text, value)) Set(obj, value);
}

template <class T>
bool CRTTIFieldEnumT<T>::CompareStringA(const CRTTIObject* obj, const char* text) const {
  return EnumLikeOps<CRTTIFieldEnumT<T>, T>::CompareStringA(*this, obj, text);
}

template <class T>
void CRTTIFieldEnumT<T>::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  FromString(obj, EnumFieldNodeText(in));
}

template <class T>
void CRTTIFieldEnumT<T>::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  EnumLikeOps<CRTTIFieldEnumT<T>, T>::LoadFile(*this, obj, in);
}

template <class T>
int CRTTIFieldEnumT<T>::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  return EnumLikeOps<CRTTIFieldEnumT<T>, T>::ToBuffer(*this, obj, out, capacity);
}

template <class T>
int CRTTIFieldEnumT<T>::FromBuffer(CRTTIObject* obj, const char* in) const {
  return EnumLikeOps<CRTTIFieldEnumT<T>, T>::FromBuffer(*this, obj, in);
}

template <class T>
int CRTTIFieldEnumT<T>::FromBufferToDom(dom::IWriter& out, const char* in) const {
  return EnumLikeOps<CRTTIFieldEnumT<T>, T>::FromBufferToDom(out, in);
}

template <class T>
void CRTTIFieldEnumT<T>::WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const {
  EnumLikeOps<CRTTIFieldEnumT<T>, T>::WriteToDom(*this, out, obj);
}

template <class T>
void CRTTIFieldEnumT<T>::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const {
  EnumLikeOps<CRTTIFieldEnumT<T>, T>::ReadFromDom(*this, in, obj);
}

template <class T>
kvl::string_base<char> CRTTIFieldEnumT<T>::ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                              const CRTTIField& other) const {
  kvl::string_base<char> report = CRTTIField::ClassWriterCompare(lhsClass, rhsClass, other);
  EnumLikeOps<CRTTIFieldEnumT<T>, T>::AppendEntryComparison(*this, lhsClass, rhsClass, other, "CRTTIFieldEnumT<T>", report);
  return report;
}

template <class T>
CRTTIField* CRTTIFieldEnumT<T>::CreateVirtualField() const {
  auto* field = EnumLikeOps<CRTTIFieldEnumT<T>, T>::CreateVirtualField(*this);
  return field;
}

// --- Section: flags fields

template <class T>
CRTTIFieldFlagsT<T>::CRTTIFieldFlagsT() {
  m_Type = rtti::EnumFieldTraits<T>::kFlags;
  m_EditFlags = rtti::kFlagsFieldEditFlags;
}

template <class T>
CRTTIFieldFlagsT<T>::CRTTIFieldFlagsT(ClassReaderResolve const& image) : CRTTIField(image), CEnumInfoT<T>(image) {
  T mask = m_Mask;
  if (image.ReadValue(&mask, sizeof(T)))
    m_Mask = mask;
  else
    SC_LOG_ERROR("CRTTIFieldFlagsT image '{}' (block 0x{:08X}): no mask; all bits kept", GetName(), image.GetClassId());
}

template <class T>
kvl::string_base<char> CRTTIFieldFlagsT<T>::ConvertToString(T value) {
  const long long wide = value;
  return kvl::vformat("{:d}", fmt::make_format_args(wide));
}

template <class T>
bool CRTTIFieldFlagsT<T>::ConvertFromString(const char* text, T& out) const {
  out = 0;
  if (!text) return true;
  if constexpr (sizeof(T) == 1) {
    unsigned char v = 0;
    if (std::sscanf(text, "%hhu", &v) == 1) out = static_cast<T>(v);
  } else if constexpr (sizeof(T) == 2) {
    unsigned short v = 0;
    if (std::sscanf(text, "%hu", &v) == 1) out = static_cast<T>(v);
  } else if constexpr (sizeof(T) == 4) {
    unsigned v = 0;
    if (std::sscanf(text, "%u", &v) == 1) out = static_cast<T>(v);
  } else {
    unsigned long long v = 0;
    if (std::sscanf(text, "%llu", &v) == 1) out = static_cast<T>(v);
  }
  return true;
}

template <class T>
kvl::string_base<char> CRTTIFieldFlagsT<T>::ToString(const CRTTIObject* obj) {
  T value = 0;
  Get(obj, value);
  return ConvertToString(value);
}

template <class T>
void CRTTIFieldFlagsT<T>::FromString(CRTTIObject* obj, const char* text) const {
  T value = 0;
  ConvertFromString(text, value);
  Set(obj, value);
}

template <class T>
bool CRTTIFieldFlagsT<T>::CompareStringA(const CRTTIObject* obj, const char* text) const {
  return EnumLikeOps<CRTTIFieldFlagsT<T>, T>::CompareStringA(*this, obj, text);
}

template <class T>
void CRTTIFieldFlagsT<T>::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  FromString(obj, EnumFieldNodeText(in));
}

template <class T>
void CRTTIFieldFlagsT<T>::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  EnumLikeOps<CRTTIFieldFlagsT<T>, T>::LoadFile(*this, obj, in);
}

template <class T>
int CRTTIFieldFlagsT<T>::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  return EnumLikeOps<CRTTIFieldFlagsT<T>, T>::ToBuffer(*this, obj, out, capacity);
}

template <class T>
int CRTTIFieldFlagsT<T>::FromBuffer(CRTTIObject* obj, const char* in) const {
  return EnumLikeOps<CRTTIFieldFlagsT<T>, T>::FromBuffer(*this, obj, in);
}

template <class T>
int CRTTIFieldFlagsT<T>::FromBufferToDom(dom::IWriter& out, const char* in) const {
  return EnumLikeOps<CRTTIFieldFlagsT<T>, T>::FromBufferToDom(out, in);
}

template <class T>
void CRTTIFieldFlagsT<T>::WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const {
  EnumLikeOps<CRTTIFieldFlagsT<T>, T>::WriteToDom(*this, out, obj);
}

template <class T>
void CRTTIFieldFlagsT<T>::ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const {
  EnumLikeOps<CRTTIFieldFlagsT<T>, T>::ReadFromDom(*this, in, obj);
}

template <class T>
kvl::string_base<char> CRTTIFieldFlagsT<T>::ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                               const CRTTIField& other) const {
  kvl::string_base<char> report = CRTTIField::ClassWriterCompare(lhsClass, rhsClass, other);
  EnumLikeOps<CRTTIFieldFlagsT<T>, T>::AppendEntryComparison(*this, lhsClass, rhsClass, other, "CRTTIFieldFlagsT<T>", report);
  return report;
}

template <class T>
CRTTIField* CRTTIFieldFlagsT<T>::CreateVirtualField() const {
  auto* field = EnumLikeOps<CRTTIFieldFlagsT<T>, T>::CreateVirtualField(*this);
  if (field) field->SetMask(m_Mask);
  return field;
}

template class CRTTIFieldEnumT<signed char>;
template class CRTTIFieldEnumT<short>;
template class CRTTIFieldEnumT<int>;
template class CRTTIFieldEnumT<long long>;
template class CRTTIFieldFlagsT<signed char>;
template class CRTTIFieldFlagsT<short>;
template class CRTTIFieldFlagsT<int>;
template class CRTTIFieldFlagsT<long long>;

template class CRTTIFieldVirtual<signed char, CRTTIFieldEnumT<signed char>>;
template class CRTTIFieldVirtual<short, CRTTIFieldEnumT<short>>;
template class CRTTIFieldVirtual<int, CRTTIFieldEnumT<int>>;
template class CRTTIFieldVirtual<long long, CRTTIFieldEnumT<long long>>;
template class CRTTIFieldVirtual<signed char, CRTTIFieldFlagsT<signed char>>;
template class CRTTIFieldVirtual<short, CRTTIFieldFlagsT<short>>;
template class CRTTIFieldVirtual<int, CRTTIFieldFlagsT<int>>;
template class CRTTIFieldVirtual<long long, CRTTIFieldFlagsT<long long>>;
