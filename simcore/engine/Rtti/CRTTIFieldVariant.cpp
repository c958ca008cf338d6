// The conversions of CRTTIField::Variant. The variant has no type tag: every operation
// goes by the kind of the field it is given. Conversions never fail loudly: unreadable
// text gives zeros, unknown kinds give empty text or leave the variant as it was, and
// short buffers give 0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/CEnumInfo.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/ValueText.h"

namespace {

// Bytes of a value of this kind in the variant and in buffers; 0 for kinds without a
// variant form.
unsigned VariantValueSize(ERTTIType type) {
  switch (type) {
    case RTTI_TYPE_CHAR:
    case RTTI_TYPE_UCHAR:
    case RTTI_TYPE_BOOL:
    case RTTI_TYPE_ENUM8:
    case RTTI_TYPE_FLAGS8: return 1;
    case RTTI_TYPE_SHORT:
    case RTTI_TYPE_USHORT:
    case RTTI_TYPE_ENUM16:
    case RTTI_TYPE_FLAGS16: return 2;
    case RTTI_TYPE_INT:
    case RTTI_TYPE_UINT:
    case RTTI_TYPE_FLOAT:
    case RTTI_TYPE_ENUM:
    case RTTI_TYPE_FLAGS: return 4;
    case RTTI_TYPE_INT64:
    case RTTI_TYPE_UINT64:
    case RTTI_TYPE_DOUBLE:
    case RTTI_TYPE_VEC2:
    case RTTI_TYPE_ENUM64:
    case RTTI_TYPE_FLAGS64:
    case RTTI_TYPE_STRING:
    case RTTI_TYPE_PSTRING: return 8;
    case RTTI_TYPE_VEC3: return 12;
    case RTTI_TYPE_VEC4:
    case RTTI_TYPE_QUAT:
    case RTTI_TYPE_USERDATA: return 16;
    case RTTI_TYPE_AABB: return 24;
    case RTTI_TYPE_MTX34: return 48;
    case RTTI_TYPE_MTX44: return 64;
    default: return 0;
  }
}

template <class T>
T VariantRead(const CRTTIField::Variant& v) {
  return v.Get<T>();
}

template <class T>
void VariantAppend(kvl::string_base<char>& out, const CRTTIField::Variant& v, int precision) {
  rtti::AppendValueText(out, VariantRead<T>(v), precision);
}

template <class T>
void VariantParse(CRTTIField::Variant& v, const char* text) {
  T value{};
  rtti::ParseValueText(text, value);
  v.Set(value);
}

// The enumeration of an enum field of exactly width T, or null.
template <class T>
const CEnumInfoT<T>* VariantEnumOf(const CRTTIField* field) {
  return dynamic_cast<const CRTTIFieldEnumT<T>*>(field);
}

template <class T>
void VariantEnumToString(kvl::string_base<char>& out, const CRTTIField::Variant& v, const CRTTIField* field) {
  const CEnumInfoT<T>* info = VariantEnumOf<T>(field);
  if (!info) return;
  const T value = VariantRead<T>(v);
  if (const rtti::EnumTypeEntry* entry = info->FindByValue(value)) {
    out.append(entry->Name.c_str());
    return;
  }
  rtti::AppendValueText(out, static_cast<long long>(value), 0);
}

template <class T>
void VariantEnumFromString(CRTTIField::Variant& v, const char* text, const CRTTIField* field) {
  const CEnumInfoT<T>* info = VariantEnumOf<T>(field);
  if (!info) return;
  if (const rtti::EnumTypeEntry* entry = info->FindByName(text)) {
    v.Set(static_cast<T>(entry->Value));
    return;
  }
  long long value = 0;
  std::sscanf(text, "%lld", &value);
  v.Set(static_cast<T>(value));
}

// Equal, or unordered (a NaN on either side counts as equal).
template <class F>
bool VariantFloatsMatch(const void* a, const void* b, unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    F x, y;
    std::memcpy(&x, static_cast<const char*>(a) + i * sizeof(F), sizeof(F));
    std::memcpy(&y, static_cast<const char*>(b) + i * sizeof(F), sizeof(F));
    if (x < y || x > y) return false;
  }
  return true;
}

}  // namespace

kvl::string_base<char> CRTTIField::Variant::ToString(const CRTTIField* field) const {
  kvl::string_base<char> out;
  if (!field) return out;
  switch (field->GetType()) {
    case RTTI_TYPE_UCHAR: VariantAppend<unsigned char>(out, *this, 0); break;
    case RTTI_TYPE_UINT: VariantAppend<unsigned int>(out, *this, 0); break;
    case RTTI_TYPE_USHORT: VariantAppend<unsigned short>(out, *this, 0); break;
    case RTTI_TYPE_UINT64: VariantAppend<unsigned long long>(out, *this, 0); break;
    case RTTI_TYPE_CHAR:
    case RTTI_TYPE_FLAGS8: rtti::AppendValueText(out, static_cast<int>(VariantRead<signed char>(*this)), 0); break;
    case RTTI_TYPE_INT:
    case RTTI_TYPE_FLAGS: VariantAppend<int>(out, *this, 0); break;
    case RTTI_TYPE_SHORT:
    case RTTI_TYPE_FLAGS16: VariantAppend<short>(out, *this, 0); break;
    case RTTI_TYPE_INT64:
    case RTTI_TYPE_FLAGS64: VariantAppend<long long>(out, *this, 0); break;
    case RTTI_TYPE_FLOAT: VariantAppend<float>(out, *this, 6); break;
    case RTTI_TYPE_DOUBLE: VariantAppend<double>(out, *this, 10); break;
    case RTTI_TYPE_BOOL: out.push_back(VariantRead<unsigned char>(*this) ? '1' : '0'); break;
    case RTTI_TYPE_STRING: out = String(); break;
    case RTTI_TYPE_VEC2: VariantAppend<vec2>(out, *this, 6); break;
    case RTTI_TYPE_VEC3: VariantAppend<vec3>(out, *this, 6); break;
    case RTTI_TYPE_VEC4: VariantAppend<vec4>(out, *this, 6); break;
    case RTTI_TYPE_QUAT: VariantAppend<quat>(out, *this, 6); break;
    case RTTI_TYPE_MTX34: VariantAppend<mtx34>(out, *this, 6); break;
    case RTTI_TYPE_MTX44: VariantAppend<mtx44>(out, *this, 6); break;
    case RTTI_TYPE_AABB: VariantAppend<aabb>(out, *this, 6); break;
    case RTTI_TYPE_USERDATA: VariantAppend<uint4>(out, *this, 0); break;
    case RTTI_TYPE_ENUM: VariantEnumToString<int>(out, *this, field); break;
    case RTTI_TYPE_ENUM8: VariantEnumToString<signed char>(out, *this, field); break;
    case RTTI_TYPE_ENUM16: VariantEnumToString<short>(out, *this, field); break;
    case RTTI_TYPE_ENUM64: VariantEnumToString<long long>(out, *this, field); break;
    default: break;
  }
  return out;
}

void CRTTIField::Variant::FromString(const CRTTIField* field, const kvl::string_base<char>& textIn) {
  if (!field) return;
  const char* text = textIn.c_str();
  switch (field->GetType()) {
    case RTTI_TYPE_CHAR:
    case RTTI_TYPE_UCHAR:
    case RTTI_TYPE_FLAGS8: Set(static_cast<unsigned char>(std::atoi(text))); break;
    case RTTI_TYPE_SHORT:
    case RTTI_TYPE_USHORT:
    case RTTI_TYPE_FLAGS16: Set(static_cast<unsigned short>(std::atoi(text))); break;
    case RTTI_TYPE_INT:
    case RTTI_TYPE_FLAGS: Set(std::atoi(text)); break;
    case RTTI_TYPE_UINT: VariantParse<unsigned int>(*this, text); break;
    case RTTI_TYPE_INT64:
    case RTTI_TYPE_FLAGS64: VariantParse<long long>(*this, text); break;
    case RTTI_TYPE_UINT64: VariantParse<unsigned long long>(*this, text); break;
    case RTTI_TYPE_FLOAT: VariantParse<float>(*this, text); break;
    case RTTI_TYPE_DOUBLE: VariantParse<double>(*this, text); break;
    case RTTI_TYPE_BOOL: Set(static_cast<unsigned char>(std::atoi(text) != 0 ? 1 : 0)); break;
    case RTTI_TYPE_STRING: String() = textIn; break;
    case RTTI_TYPE_VEC2: VariantParse<vec2>(*this, text); break;
    case RTTI_TYPE_VEC3: VariantParse<vec3>(*this, text); break;
    case RTTI_TYPE_VEC4: VariantParse<vec4>(*this, text); break;
    case RTTI_TYPE_QUAT: VariantParse<quat>(*this, text); break;
    case RTTI_TYPE_MTX34: VariantParse<mtx34>(*this, text); break;
    case RTTI_TYPE_MTX44: VariantParse<mtx44>(*this, text); break;
    case RTTI_TYPE_AABB: VariantParse<aabb>(*this, text); break;
    case RTTI_TYPE_USERDATA: VariantParse<uint4>(*this, text); break;
    case RTTI_TYPE_ENUM: VariantEnumFromString<int>(*this, text, field); break;
    case RTTI_TYPE_ENUM8: VariantEnumFromString<signed char>(*this, text, field); break;
    case RTTI_TYPE_ENUM16: VariantEnumFromString<short>(*this, text, field); break;
    case RTTI_TYPE_ENUM64: VariantEnumFromString<long long>(*this, text, field); break;
    default: break;
  }
}

unsigned CRTTIField::Variant::ToBuffer(void* out, unsigned capacity, const CRTTIField* field) const {
  if (!field) return 0;
  const unsigned size = VariantValueSize(field->GetType());
  if (size == 0 || capacity < size) return 0;
  if (field->GetType() == RTTI_TYPE_STRING) {
    // The buffer's owner releases this copy.
    new (out) kvl::string_base<char>(String());
    return size;
  }
  std::memcpy(out, Data(), size);
  return size;
}

unsigned CRTTIField::Variant::FromBuffer(const void* in, unsigned length, const CRTTIField* field) {
  if (!field) return 0;
  const unsigned size = VariantValueSize(field->GetType());
  if (size == 0 || length < size) return 0;
  if (field->GetType() == RTTI_TYPE_STRING) {
    String() = *static_cast<const kvl::string_base<char>*>(in);
    return size;
  }
  std::memcpy(Data(), in, size);
  return size;
}

bool CRTTIField::Variant::IsEqual(const Variant& other, const CRTTIField* field) const {
  if (!field) return false;
  const ERTTIType type = field->GetType();
  switch (type) {
    case RTTI_TYPE_FLOAT:
    case RTTI_TYPE_VEC2:
    case RTTI_TYPE_VEC3:
    case RTTI_TYPE_VEC4:
    case RTTI_TYPE_QUAT:
    case RTTI_TYPE_AABB:
    case RTTI_TYPE_MTX34:
    case RTTI_TYPE_MTX44: return VariantFloatsMatch<float>(Data(), other.Data(), VariantValueSize(type) / 4);
    case RTTI_TYPE_DOUBLE: return VariantFloatsMatch<double>(Data(), other.Data(), 1);
    case RTTI_TYPE_STRING: return String() == other.String();
    default: break;
  }
  const unsigned size = VariantValueSize(type);
  return size != 0 && std::memcmp(Data(), other.Data(), size) == 0;
}

void CRTTIField::Variant::LoadData(fs::ifile& file) { file.read(Data(), 64); }

void CRTTIField::Variant::SaveData(fs::ifile& file) const { file.write(Data(), 64); }

void CRTTIField::Variant::Construct(kvl::string_base<char>&& text) {
  new (m_Bytes) kvl::string_base<char>(std::move(text));
}

void CRTTIField::Variant::Construct(kvl::string_const<char> text) { new (m_Bytes) kvl::string_base<char>(text); }

void CRTTIField::Variant::Set(kvl::string_base<char>&& text) { String() = std::move(text); }

void CRTTIField::Variant::Set(std::nullptr_t) { std::memset(m_Bytes, 0, sizeof(m_Bytes)); }

void CRTTIField::Variant::Set(long value) { Set(static_cast<std::int32_t>(value)); }

void CRTTIField::Variant::Set(unsigned long value) { Set(static_cast<std::uint32_t>(value)); }
