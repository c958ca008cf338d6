#include "simcore/engine/Rtti/CbsValueText.h"

#include <cstdint>
#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "simcore/engine/Rtti/ValueText.h"

namespace rtti {

namespace {

constexpr core::logger::LogCategory kCbsTextFatalCategory("Fatal");

template <class T>
T CbsLoadInline(const void* slot) {
  T v;
  std::memcpy(&v, slot, sizeof(T));
  return v;
}
template <class T>
void CbsStoreInline(void* slot, T v) {
  std::memcpy(slot, &v, sizeof(T));
}

template <class T>
T* CbsOutOfLine(void* block, void* slot) {
  std::uint64_t offset = 0;
  std::memcpy(&offset, slot, sizeof(offset));
  return reinterpret_cast<T*>(static_cast<char*>(block) + offset);
}
template <class T>
const T* CbsOutOfLine(const void* block, const void* slot) {
  std::uint64_t offset = 0;
  std::memcpy(&offset, slot, sizeof(offset));
  return reinterpret_cast<const T*>(static_cast<const char*>(block) + offset);
}

template <class T>
kvl::string_base<char> CbsScalarText(T v, int precision) {
  kvl::string_base<char> out;
  AppendValueText(out, v, precision);
  return out;
}

template <class V>
kvl::string_base<char> CbsListText(const V& list, int precision) {
  kvl::string_base<char> out;
  FormatValueList(out, ';', list, precision);
  return out;
}

// After reading, the list keeps exactly its elements' storage (none beyond its inline room
// when empty).
template <class V>
void CbsReadList(const char* text, V& out) {
  ParseValueList(text, kValueListSeparators, out);
  out.release_unused_memory();
}

template <class W>
kvl::string_base<char> CbsEnumText(const CRTTIField* field, const void* slot) {
  const W v = CbsLoadInline<W>(slot);
  CRTTIField* f = const_cast<CRTTIField*>(field);
  if (auto* e = dynamic_cast<CRTTIFieldEnumT<W>*>(f)) return e->ConvertToString(v);
  if (auto* e = dynamic_cast<CRTTIFieldFlagsT<W>*>(f)) return e->ConvertToString(v);
  return CbsScalarText(static_cast<long long>(v), 0);
}

template <class W>
void CbsEnumFromText(const CRTTIField* field, void* slot, const char* text) {
  W v = 0;
  bool ok = false;
  if (auto* e = dynamic_cast<const CRTTIFieldEnumT<W>*>(field))
    ok = e->ConvertFromString(text, v);
  else if (auto* e = dynamic_cast<const CRTTIFieldFlagsT<W>*>(field))
    ok = e->ConvertFromString(text, v);
  CbsStoreInline<W>(slot, ok ? v : W(0));
}

bool CbsIsTextKept(ERTTIType t) {
  switch (t) {
    case RTTI_TYPE_STRING_VECTOR:
    case RTTI_TYPE_OBJPTRLIST:
    case RTTI_TYPE_OBJPTRVECTOR:
    case RTTI_TYPE_ENTITY_PTR:
    case RTTI_TYPE_ENTITY_PTR_VECTOR:
    case RTTI_TYPE_EMBEDDED_OBJECT:
    case RTTI_TYPE_EMBEDDED_OBJECT_VECTOR:
    case RTTI_TYPE_PSTRING_VECTOR:
      return true;
    default:
      return false;
  }
}

// Obsolete kinds: no text, and reading leaves the slot alone.
bool CbsIsSilent(ERTTIType t) {
  return t == RTTI_TYPE_MTX__TO_REMOVE__ || t == RTTI_TYPE_VECTOR__TO_REMOVE__ ||
         t == RTTI_TYPE_STRINGENUM__TO_REMOVE || t == RTTI_TYPE_TSTRING || t == RTTI_TYPE_TSTRING_VECTOR ||
         (t > RTTI_TYPE_COUNT && t < RTTI_TYPE_NONE);
}

}  // namespace

void CbsValueFromString(const CRTTIField* field, void* block, void* slot, kvl::string_const<char> text) {
  const char* t = text.c_str() ? text.c_str() : "";
  const ERTTIType type = field->GetType();
  if (CbsIsTextKept(type)) {
    *static_cast<kvl::string_base<char>*>(slot) = kvl::string_base<char>(t);
    return;
  }
  if (CbsIsSilent(type)) return;
  switch (type) {
    case RTTI_TYPE_CHAR: { char v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_UCHAR: { unsigned char v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_SHORT: { short v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_USHORT: { unsigned short v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_INT:
    case RTTI_TYPE_OBJPTR: { int v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_UINT: { unsigned int v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_INT64: { long long v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_UINT64: { unsigned long long v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_FLOAT: { float v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_DOUBLE: { double v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_BOOL: { bool v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_VEC2: { vec2 v; ParseValueText(t, v); CbsStoreInline(slot, v); return; }
    case RTTI_TYPE_STRING:
    case RTTI_TYPE_PSTRING: *static_cast<kvl::pstring*>(slot) = kvl::pstring(t); return;
    case RTTI_TYPE_VEC3: ParseValueText(t, *CbsOutOfLine<vec3>(block, slot)); return;
    case RTTI_TYPE_VEC4: ParseValueText(t, *CbsOutOfLine<vec4>(block, slot)); return;
    case RTTI_TYPE_QUAT: ParseQuat(t, *CbsOutOfLine<quat>(block, slot)); return;
    case RTTI_TYPE_MTX34: ParseMtx34(t, *CbsOutOfLine<mtx34>(block, slot)); return;
    case RTTI_TYPE_MTX44: ParseMtx44(t, *CbsOutOfLine<mtx44>(block, slot)); return;
    case RTTI_TYPE_AABB: ParseAabbString(t, *CbsOutOfLine<aabb>(block, slot)); return;
    case RTTI_TYPE_USERDATA: ParseValueText(t, *CbsOutOfLine<uint4>(block, slot)); return;
    case RTTI_TYPE_ENUM8:
    case RTTI_TYPE_FLAGS8: CbsEnumFromText<signed char>(field, slot, t); return;
    case RTTI_TYPE_ENUM16:
    case RTTI_TYPE_FLAGS16: CbsEnumFromText<short>(field, slot, t); return;
    case RTTI_TYPE_ENUM:
    case RTTI_TYPE_FLAGS: CbsEnumFromText<int>(field, slot, t); return;
    case RTTI_TYPE_ENUM64:
    case RTTI_TYPE_FLAGS64: CbsEnumFromText<long long>(field, slot, t); return;
    case RTTI_TYPE_CHAR_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<char>>(block, slot)); return;
    case RTTI_TYPE_UCHAR_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<unsigned char>>(block, slot)); return;
    case RTTI_TYPE_SHORT_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<short>>(block, slot)); return;
    case RTTI_TYPE_USHORT_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<unsigned short>>(block, slot)); return;
    case RTTI_TYPE_INT_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<int>>(block, slot)); return;
    case RTTI_TYPE_UINT_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<unsigned int>>(block, slot)); return;
    case RTTI_TYPE_INT64_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<long long>>(block, slot)); return;
    case RTTI_TYPE_UINT64_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<unsigned long long>>(block, slot)); return;
    case RTTI_TYPE_FLOAT_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<float>>(block, slot)); return;
    case RTTI_TYPE_DOUBLE_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<double>>(block, slot)); return;
    case RTTI_TYPE_BOOL_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<bool>>(block, slot)); return;
    case RTTI_TYPE_VEC2_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<vec2>>(block, slot)); return;
    case RTTI_TYPE_VEC3_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<vec3>>(block, slot)); return;
    case RTTI_TYPE_VEC4_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<vec4>>(block, slot)); return;
    case RTTI_TYPE_QUAT_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<quat>>(block, slot)); return;
    case RTTI_TYPE_MTX34_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<mtx34>>(block, slot)); return;
    case RTTI_TYPE_MTX44_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<mtx44>>(block, slot)); return;
    case RTTI_TYPE_AABB_VECTOR: CbsReadList(t, *CbsOutOfLine<VectorFieldValue<aabb>>(block, slot)); return;
    default:
      SC_LOGC_FATAL(kCbsTextFatalCategory, "[FromString] Type {} is not supported by CBS serialization",
                    RTTITypeToString(type));
      return;
  }
}

kvl::string_base<char> CbsValueToString(const CRTTIField* field, const void* block, const void* slot) {
  const ERTTIType type = field->GetType();
  if (CbsIsTextKept(type)) return *static_cast<const kvl::string_base<char>*>(slot);
  if (CbsIsSilent(type)) return kvl::string_base<char>();
  switch (type) {
    case RTTI_TYPE_CHAR: return CbsScalarText(CbsLoadInline<char>(slot), 0);
    case RTTI_TYPE_UCHAR: return CbsScalarText(CbsLoadInline<unsigned char>(slot), 0);
    case RTTI_TYPE_SHORT: return CbsScalarText(CbsLoadInline<short>(slot), 0);
    case RTTI_TYPE_USHORT: return CbsScalarText(CbsLoadInline<unsigned short>(slot), 0);
    case RTTI_TYPE_INT:
    case RTTI_TYPE_OBJPTR: return CbsScalarText(CbsLoadInline<int>(slot), 0);
    case RTTI_TYPE_UINT: return CbsScalarText(CbsLoadInline<unsigned int>(slot), 0);
    case RTTI_TYPE_INT64: return CbsScalarText(CbsLoadInline<long long>(slot), 0);
    case RTTI_TYPE_UINT64: return CbsScalarText(CbsLoadInline<unsigned long long>(slot), 0);
    case RTTI_TYPE_FLOAT: return CbsScalarText(CbsLoadInline<float>(slot), 6);
    case RTTI_TYPE_DOUBLE: return CbsScalarText(CbsLoadInline<double>(slot), 10);
    case RTTI_TYPE_BOOL: return CbsScalarText(CbsLoadInline<bool>(slot), 0);
    case RTTI_TYPE_VEC2: return CbsScalarText(CbsLoadInline<vec2>(slot), 6);
    case RTTI_TYPE_STRING:
    case RTTI_TYPE_PSTRING: return kvl::string_base<char>(static_cast<const kvl::pstring*>(slot)->c_str());
    case RTTI_TYPE_VEC3: return CbsScalarText(*CbsOutOfLine<vec3>(block, slot), 6);
    case RTTI_TYPE_VEC4: return CbsScalarText(*CbsOutOfLine<vec4>(block, slot), 6);
    case RTTI_TYPE_QUAT: return CbsScalarText(*CbsOutOfLine<quat>(block, slot), 6);
    case RTTI_TYPE_MTX34: return CbsScalarText(*CbsOutOfLine<mtx34>(block, slot), 6);
    case RTTI_TYPE_MTX44: return CbsScalarText(*CbsOutOfLine<mtx44>(block, slot), 6);
    case RTTI_TYPE_AABB: return CbsScalarText(*CbsOutOfLine<aabb>(block, slot), 6);
    case RTTI_TYPE_USERDATA: return CbsScalarText(*CbsOutOfLine<uint4>(block, slot), 0);
    case RTTI_TYPE_ENUM8:
    case RTTI_TYPE_FLAGS8: return CbsEnumText<signed char>(field, slot);
    case RTTI_TYPE_ENUM16:
    case RTTI_TYPE_FLAGS16: return CbsEnumText<short>(field, slot);
    case RTTI_TYPE_ENUM:
    case RTTI_TYPE_FLAGS: return CbsEnumText<int>(field, slot);
    case RTTI_TYPE_ENUM64:
    case RTTI_TYPE_FLAGS64: return CbsEnumText<long long>(field, slot);
    case RTTI_TYPE_CHAR_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<char>>(block, slot), 0);
    case RTTI_TYPE_UCHAR_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<unsigned char>>(block, slot), 0);
    case RTTI_TYPE_SHORT_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<short>>(block, slot), 0);
    case RTTI_TYPE_USHORT_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<unsigned short>>(block, slot), 0);
    case RTTI_TYPE_INT_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<int>>(block, slot), 0);
    case RTTI_TYPE_UINT_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<unsigned int>>(block, slot), 0);
    case RTTI_TYPE_INT64_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<long long>>(block, slot), 0);
    case RTTI_TYPE_UINT64_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<unsigned long long>>(block, slot), 0);
    case RTTI_TYPE_FLOAT_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<float>>(block, slot), 6);
    case RTTI_TYPE_DOUBLE_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<double>>(block, slot), 10);
    case RTTI_TYPE_BOOL_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<bool>>(block, slot), 0);
    case RTTI_TYPE_VEC2_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<vec2>>(block, slot), 6);
    case RTTI_TYPE_VEC3_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<vec3>>(block, slot), 6);
    case RTTI_TYPE_VEC4_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<vec4>>(block, slot), 6);
    case RTTI_TYPE_QUAT_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<quat>>(block, slot), 6);
    case RTTI_TYPE_MTX34_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<mtx34>>(block, slot), 6);
    case RTTI_TYPE_MTX44_VECTOR: return FormatMtx44List(';', *CbsOutOfLine<VectorFieldValue<mtx44>>(block, slot));
    case RTTI_TYPE_AABB_VECTOR: return CbsListText(*CbsOutOfLine<VectorFieldValue<aabb>>(block, slot), 6);
    default:
      SC_LOGC_FATAL(kCbsTextFatalCategory, "[ToString] Type {} is not supported by CBS serialization",
                    RTTITypeToString(type));
      return kvl::string_base<char>();
  }
}

}  // namespace rtti
