#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"

#include <new>

#include "simcore/engine/Rtti/CStringVariant.h"

template class CRTTIFieldTypedNative<kvl::string_base<char>, CRTTIFieldString>;
template class CRTTIFieldTypedNative<kvl::pstring, CRTTIFieldPString>;
template class CRTTIFieldTypedNative<rtti::WString, CRTTIFieldWString>;
template class CRTTIFieldTypedNative<rtti::StringVector, CRTTIFieldStringVector>;
template class CRTTIFieldTypedNative<rtti::PStringVector, CRTTIFieldPStringVector>;
template class CRTTIFieldTypedEngineNativeScript<kvl::string_base<char>, CRTTIFieldString>;
template class CRTTIFieldTypedEngineNativeScript<kvl::pstring, CRTTIFieldPString>;
template class CRTTIFieldTypedEngineNativeScript<rtti::WString, CRTTIFieldWString>;
template class CRTTIFieldTypedEngineNativeScript<rtti::StringVector, CRTTIFieldStringVector>;
template class CRTTIFieldTypedEngineNativeScript<rtti::WStringVector, CRTTIFieldWStringVector>;
template class CRTTIFieldTypedEngineNativeScript<rtti::PStringVector, CRTTIFieldPStringVector>;
template class CRTTIFieldDummyTypedEngineNativeScript<kvl::string_base<char>, CRTTIFieldString>;
template class CRTTIFieldDummyTypedEngineNativeScript<rtti::WString, CRTTIFieldWString>;

// --- Section: narrow

CRTTIFieldStringNative* CRTTIFieldStringNative::Create(int offset) {
  return new (std::nothrow) CRTTIFieldStringNative(offset);
}

int CRTTIFieldStringNative::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  kvl::string_base<char> text;
  Get(obj, text);
  return rtti::detail::StringToBuffer(text, out, capacity);
}

int CRTTIFieldStringNative::FromBuffer(CRTTIObject* obj, const char* in) const {
  kvl::string_base<char> text;
  const int used = rtti::detail::StringFromBuffer(in, text);
  Set(obj, kvl::string_const<char>(text));
  return used;
}

int CRTTIFieldStringNative::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 1;
  const auto* stored = reinterpret_cast<const kvl::string_base<char>*>(
      MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return static_cast<int>(stored->length()) + 1;
}

int CRTTIFieldStringNativeScript::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  kvl::string_base<char> text;
  Get(obj, text);
  return rtti::detail::StringToBuffer(text, out, capacity);
}

int CRTTIFieldStringNativeScript::FromBuffer(CRTTIObject* obj, const char* in) const {
  kvl::string_base<char> text;
  const int used = rtti::detail::StringFromBuffer(in, text);
  Set(obj, kvl::string_const<char>(text));
  return used;
}

int CRTTIFieldStringNativeScript::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 1;
  return static_cast<int>(StoredValue(obj->GetScriptRTTIObject()).length()) + 1;
}

// --- Section: string variant

CRTTIFieldStringVariantNativeScript::CRTTIFieldStringVariantNativeScript(int offset, Getter getter, Setter setter)
    : CRTTIFieldStringNativeScript(offset, getter, setter) {
  m_Type = RTTI_TYPE_STRING_VARIANT;
}

CStringVariant& CRTTIFieldStringVariantNativeScript::GetFieldVariant(CRTTIObject* obj) const {
  return *reinterpret_cast<CStringVariant*>(const_cast<char*>(MemberAddress(obj->GetScriptRTTIObject())));
}

const CStringVariant& CRTTIFieldStringVariantNativeScript::GetFieldVariant(const CRTTIObject* obj) const {
  return *reinterpret_cast<const CStringVariant*>(MemberAddress(obj->GetScriptRTTIObject()));
}

void CRTTIFieldStringVariantNativeScript::Get(const CRTTIObject* obj, kvl::string_base<char>& out) const {
  if (m_Getter) {
    m_Getter(obj->GetScriptRTTIObject(), out);
    return;
  }
  out = GetFieldVariant(obj).GetValue();
}

void CRTTIFieldStringVariantNativeScript::Set(CRTTIObject* obj, kvl::string_const<char> value) const {
  if (m_Setter && !m_Setter(obj->GetScriptRTTIObject(), kvl::string_base<char>(value))) return;
  GetFieldVariant(obj).SetValue(value);
}

int CRTTIFieldStringVariantNativeScript::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 1;
  return static_cast<int>(GetFieldVariant(obj).GetValue().length()) + 1;
}

// --- Section: pooled

int CRTTIFieldPStringNative::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  kvl::string_base<char> text;
  CRTTIFieldPString::Get(obj, text);
  return rtti::detail::StringToBuffer(text, out, capacity);
}

int CRTTIFieldPStringNative::FromBuffer(CRTTIObject* obj, const char* in) const {
  kvl::string_base<char> text;
  const int used = rtti::detail::StringFromBuffer(in, text);
  CRTTIFieldPString::Set(obj, kvl::string_const<char>(text));
  return used;
}

int CRTTIFieldPStringNative::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 1;
  const auto* stored =
      reinterpret_cast<const kvl::pstring*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return static_cast<int>(stored->length()) + 1;
}

int CRTTIFieldPStringNativeScript::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  const kvl::pstring& stored = StoredValue(obj->GetScriptRTTIObject());
  return rtti::detail::StringToBuffer(kvl::string_base<char>(stored.c_str(), stored.length()), out, capacity);
}

int CRTTIFieldPStringNativeScript::FromBuffer(CRTTIObject* obj, const char* in) const {
  kvl::string_base<char> text;
  const int used = rtti::detail::StringFromBuffer(in, text);
  kvl::pstring& stored = const_cast<kvl::pstring&>(StoredValue(obj->GetScriptRTTIObject()));
  stored = text.length() == 0 ? kvl::pstring() : kvl::pstring(text.c_str(), text.length());
  return used;
}

int CRTTIFieldPStringNativeScript::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 1;
  return static_cast<int>(StoredValue(obj->GetScriptRTTIObject()).length()) + 1;
}

// --- Section: wide

int CRTTIFieldWStringNative::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  rtti::WString text;
  Get(obj, text);
  return rtti::detail::WStringToBuffer(text, out, capacity);
}

int CRTTIFieldWStringNative::FromBuffer(CRTTIObject* obj, const char* in) const {
  rtti::WString text;
  const int used = rtti::detail::WStringFromBuffer(in, text);
  Set(obj, kvl::string_const<wchar16>(text));
  return used;
}

int CRTTIFieldWStringNative::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 2;
  const auto* stored =
      reinterpret_cast<const rtti::WString*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return 2 * (static_cast<int>(stored->length()) + 1);
}

int CRTTIFieldWStringNativeScript::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  rtti::WString text;
  Get(obj, text);
  return rtti::detail::WStringToBuffer(text, out, capacity);
}

int CRTTIFieldWStringNativeScript::FromBuffer(CRTTIObject* obj, const char* in) const {
  rtti::WString text;
  const int used = rtti::detail::WStringFromBuffer(in, text);
  Set(obj, kvl::string_const<wchar16>(text));
  return used;
}

int CRTTIFieldWStringNativeScript::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 2;
  return 2 * (static_cast<int>(StoredValue(obj->GetScriptRTTIObject()).length()) + 1);
}

// --- Section: native lists (on the stored vector)

int CRTTIFieldStringVectorNative::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  const auto* stored =
      reinterpret_cast<const rtti::StringVector*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return rtti::detail::StringListToBuffer(*stored, out, capacity);
}

int CRTTIFieldStringVectorNative::FromBuffer(CRTTIObject* obj, const char* in) const {
  auto* stored = reinterpret_cast<rtti::StringVector*>(
      const_cast<char*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags))));
  return rtti::detail::StringListFromBuffer(in, *stored);
}

int CRTTIFieldStringVectorNative::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 4;
  const auto* stored =
      reinterpret_cast<const rtti::StringVector*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return rtti::detail::StringListBufferSize(*stored);
}

int CRTTIFieldPStringVectorNative::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  const auto* stored =
      reinterpret_cast<const rtti::PStringVector*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return rtti::detail::StringListToBuffer(*stored, out, capacity);
}

int CRTTIFieldPStringVectorNative::FromBuffer(CRTTIObject* obj, const char* in) const {
  auto* stored = reinterpret_cast<rtti::PStringVector*>(
      const_cast<char*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags))));
  return rtti::detail::StringListFromBuffer(in, *stored);
}

int CRTTIFieldPStringVectorNative::GetBufferDataSize(const CRTTIObject* obj) const {
  if (!obj) return 4;
  const auto* stored =
      reinterpret_cast<const rtti::PStringVector*>(MemberAddress(rtti::detail::GetFieldHolder(obj, m_Flags)));
  return rtti::detail::StringListBufferSize(*stored);
}
