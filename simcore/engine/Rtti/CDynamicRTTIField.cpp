#include "simcore/engine/Rtti/CDynamicRTTIField.h"

#include <cstring>
#include <vector>

#include "platform/basekit/logger/Logger.h"

namespace {

std::uint32_t DynamicWideLength(const wchar16* text) {
  std::uint32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

// --- Section: strings

void CDynamicRTTIFieldString::Get(const CRTTIObject* obj, kvl::string_base<char>& out) const {
  if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) {
    const char* text = store->GetString(GetName());
    out = kvl::string_base<char>(text ? text : "");
  }
}

void CDynamicRTTIFieldString::Set(CRTTIObject* obj, kvl::string_const<char> value) const {
  if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetString(GetName(), value.c_str());
}

int CDynamicRTTIFieldString::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  const char* text = store ? store->GetString(GetName()) : nullptr;
  if (!text) return 0;
  const int size = static_cast<int>(std::strlen(text)) + 1;
  if (capacity < size) return 0;
  std::memcpy(out, text, static_cast<std::size_t>(size));
  return size;
}

int CDynamicRTTIFieldString::FromBuffer(CRTTIObject* obj, const char* in) const {
  IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  if (!store) return 0;
  store->SetString(GetName(), in);
  return static_cast<int>(std::strlen(in)) + 1;
}

int CDynamicRTTIFieldString::GetBufferDataSize(const CRTTIObject* obj) const {
  const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  const char* text = store ? store->GetString(GetName()) : nullptr;
  return text ? static_cast<int>(std::strlen(text)) + 1 : 1;
}

int CDynamicRTTIFieldString::FromBufferBounded(CRTTIObject* obj, const char* in, int available) const {
  if (available <= 0 || !std::memchr(in, 0, static_cast<std::size_t>(available))) {
    SC_LOG_ERROR("CDynamicRTTIFieldString: field '{}' has no terminated text in {} bytes; value kept", GetName(),
                 available);
    return -1;
  }
  return FromBuffer(obj, in);
}

void CDynamicRTTIFieldWString::Get(const CRTTIObject* obj, rtti::WString& out) const {
  if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) {
    const wchar16* text = store->GetWString(GetName());
    out = text ? rtti::WString(text, DynamicWideLength(text)) : rtti::WString();
  }
}

void CDynamicRTTIFieldWString::Set(CRTTIObject* obj, kvl::string_const<wchar16> value) const {
  if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetWString(GetName(), value.c_str());
}

int CDynamicRTTIFieldWString::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  const wchar16* text = store ? store->GetWString(GetName()) : nullptr;
  if (!text) return 0;
  const int size = static_cast<int>(DynamicWideLength(text) + 1) * 2;
  if (capacity < size) return 0;
  std::memcpy(out, text, static_cast<std::size_t>(size));
  return size;
}

int CDynamicRTTIFieldWString::FromBuffer(CRTTIObject* obj, const char* in) const {
  IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  if (!store) return 0;
  // The buffer need not be aligned for 16-bit units: copy before handing it on.
  std::vector<wchar16> copy;
  for (std::size_t i = 0;; ++i) {
    wchar16 c;
    std::memcpy(&c, in + 2 * i, 2);
    copy.push_back(c);
    if (c == 0) break;
  }
  store->SetWString(GetName(), copy.data());
  const std::uint32_t n = static_cast<std::uint32_t>(copy.size() - 1);
  return static_cast<int>(n + 1) * 2;
}

int CDynamicRTTIFieldWString::GetBufferDataSize(const CRTTIObject* obj) const {
  const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  const wchar16* text = store ? store->GetWString(GetName()) : nullptr;
  return text ? static_cast<int>(DynamicWideLength(text) + 1) * 2 : 2;
}

int CDynamicRTTIFieldWString::FromBufferBounded(CRTTIObject* obj, const char* in, int available) const {
  for (int i = 0; i + 1 < available; i += 2) {
    if (in[i] == 0 && in[i + 1] == 0) return FromBuffer(obj, in);
  }
  SC_LOG_ERROR("CDynamicRTTIFieldWString: field '{}' has no terminated text in {} bytes; value kept", GetName(),
               available);
  return -1;
}

// --- Section: enums and flags

template <class T>
void CDynamicRTTIFieldEnumT<T>::Get(const CRTTIObject* obj, T& out) const {
  const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  if (!store) return;
  const char* name = this->GetName();
  if constexpr (sizeof(T) == 1)
    out = store->GetEnum8(name);
  else if constexpr (sizeof(T) == 2)
    out = store->GetEnum16(name);
  else if constexpr (sizeof(T) == 4)
    out = store->GetEnum(name);
  else
    out = store->GetEnum64(name);
}

template <class T>
void CDynamicRTTIFieldEnumT<T>::Set(CRTTIObject* obj, T value) const {
  IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  if (!store) return;
  const char* name = this->GetName();
  if constexpr (sizeof(T) == 1)
    store->SetEnum8(name, value);
  else if constexpr (sizeof(T) == 2)
    store->SetEnum16(name, value);
  else if constexpr (sizeof(T) == 4)
    store->SetEnum(name, value);
  else
    store->SetEnum64(name, value);
}

template <class T>
void CDynamicRTTIFieldFlagsT<T>::Get(const CRTTIObject* obj, T& out) const {
  const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  if (!store) return;
  const char* name = this->GetName();
  if constexpr (sizeof(T) == 1)
    out = store->GetFlags8(name);
  else if constexpr (sizeof(T) == 2)
    out = store->GetFlags16(name);
  else if constexpr (sizeof(T) == 4)
    out = store->GetFlags(name);
  else
    out = store->GetFlags64(name);
}

template <class T>
void CDynamicRTTIFieldFlagsT<T>::Set(CRTTIObject* obj, T value) const {
  IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
  if (!store) return;
  const char* name = this->GetName();
  if constexpr (sizeof(T) == 1)
    store->SetFlags8(name, value);
  else if constexpr (sizeof(T) == 2)
    store->SetFlags16(name, value);
  else if constexpr (sizeof(T) == 4)
    store->SetFlags(name, value);
  else
    store->SetFlags64(name, value);
}

template class CDynamicRTTIFieldEnumT<signed char>;
template class CDynamicRTTIFieldEnumT<short>;
template class CDynamicRTTIFieldEnumT<int>;
template class CDynamicRTTIFieldEnumT<long long>;
template class CDynamicRTTIFieldFlagsT<signed char>;
template class CDynamicRTTIFieldFlagsT<short>;
template class CDynamicRTTIFieldFlagsT<int>;
template class CDynamicRTTIFieldFlagsT<long long>;
