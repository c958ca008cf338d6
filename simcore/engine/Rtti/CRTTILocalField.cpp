#include "simcore/engine/Rtti/CRTTILocalField.h"

#define QE_RTTI_INSTANTIATE_LOCAL_FIELD(T) template class CRTTILocalFieldT<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_LOCAL_VALUE_TYPE(QE_RTTI_INSTANTIATE_LOCAL_FIELD)
#undef QE_RTTI_INSTANTIATE_LOCAL_FIELD
template class CRTTILocalFieldT<kvl::string_base<char>, CRTTIFieldString>;
template class CRTTILocalFieldT<rtti::WString, CRTTIFieldWString>;

// --- Section: CRTTILocalFieldString

int CRTTILocalFieldString::ToBuffer(const CRTTIObject*, char* out, int capacity) const {
  return rtti::detail::StringToBuffer(StoredValue(), out, capacity);
}

int CRTTILocalFieldString::FromBuffer(CRTTIObject*, const char* in) const {
  kvl::string_base<char> text;
  const int used = rtti::detail::StringFromBuffer(in, text);
  StoreQuietly(std::move(text));
  return used;
}

int CRTTILocalFieldString::GetBufferDataSize(const CRTTIObject* obj) const {
  return obj ? static_cast<int>(StoredValue().length()) + 1 : 1;
}

// --- Section: CRTTILocalFieldWString

int CRTTILocalFieldWString::ToBuffer(const CRTTIObject*, char* out, int capacity) const {
  return rtti::detail::WStringToBuffer(StoredValue(), out, capacity);
}

int CRTTILocalFieldWString::FromBuffer(CRTTIObject*, const char* in) const {
  rtti::WString text;
  const int used = rtti::detail::WStringFromBuffer(in, text);
  StoreQuietly(std::move(text));
  return used;
}

int CRTTILocalFieldWString::GetBufferDataSize(const CRTTIObject* obj) const {
  return obj ? 2 * (static_cast<int>(StoredValue().length()) + 1) : 2;
}

// --- Section: CRTTILocalFieldRawPtr

CRTTILocalFieldRawPtr::CRTTILocalFieldRawPtr(const char* name, const char* metadata, const CRTTI* pointedClass,
                                             unsigned char kind)
    : CRTTIFieldRawPtr(pointedClass), m_ValueHolder(this) {
  Initialize(name ? name : "", metadata ? metadata : "", kind);
}

void CRTTILocalFieldRawPtr::Set(CRTTIObject* value) const {
  const bool changed = value != m_Value;
  m_Value = value;
  if (changed) m_ChangeEvent.NotifyListeners();
}
