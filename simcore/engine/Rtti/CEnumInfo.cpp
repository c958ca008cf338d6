#include "simcore/engine/Rtti/CEnumInfo.h"

#include <cstring>
#include <typeinfo>

#include <string>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/kvl/format.h"
#include "platform/basekit/logger/Logger.h"

namespace {

bool EnumInfoNameEquals(const kvl::string_const<char>& entryName, const char* name) {
  const kvl::string_view_base<char> v = entryName.view();
  const std::size_t n = std::strlen(name);
  return v.length() == n && std::memcmp(v.data(), name, n) == 0;
}

bool EnumInfoTextEquals(const kvl::string_const<char>& a, const kvl::string_const<char>& b) {
  const kvl::string_view_base<char> va = a.view();
  const kvl::string_view_base<char> vb = b.view();
  return va.length() == vb.length() && std::memcmp(va.data(), vb.data(), va.length()) == 0;
}

void AppendEnumInfoLine(kvl::string_base<char>& report, const char* member) {
  kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args(member));
}

}  // namespace

template <class T>
CEnumInfoT<T>::CEnumInfoT(ClassReaderResolve const& image) {
  auto intern = [](const std::string& text) {
    return kvl::pstring(text.c_str(), static_cast<std::uint32_t>(text.size())).as_const();
  };
  std::uint32_t count = 0;
  bool complete = image.ReadU32(count);
  // The count comes from outside: entries are appended as they are read, never reserved
  // up front, so a hostile count ends at the block's end.
  for (std::uint32_t i = 0; complete && i < count; ++i) {
    std::int64_t value = 0;
    std::string name;
    std::string description;
    complete = image.ReadI64(value) && image.ReadString(name) && image.ReadString(description);
    if (!complete) break;
    rtti::EnumTypeEntry e;
    e.Value = static_cast<std::uint64_t>(value);
    e.Name = intern(name);
    e.Description = intern(description);
    m_Info.push_back(e);
  }
  std::string enumName;
  if (complete) complete = image.ReadString(enumName);
  if (!complete)
    SC_LOG_ERROR("CEnumInfoT image (block 0x{:08X}): block ends after {} of {} entries; enumeration name not read",
                 image.GetClassId(), m_Info.size(), count);
  SetEnumName(kvl::pstring(enumName.c_str(), static_cast<std::uint32_t>(enumName.size())));
}

template <class T>
CEnumInfoT<T>::CEnumInfoT(const CEnumInfoT& other)
    : m_Info(other.m_Info), m_EnumProxy(other.m_EnumProxy), m_EnumName(other.m_EnumName) {}

template <class T>
CEnumInfoT<T>& CEnumInfoT<T>::operator=(const CEnumInfoT& other) {
  if (this == &other) return *this;
  m_Info = other.m_Info;
  m_EnumProxy = other.m_EnumProxy;
  m_EnumName = other.m_EnumName;
  return *this;
}

template <class T>
const rtti::EnumTypeEntry* CEnumInfoT<T>::FindByValue(T value) const {
  const std::uint64_t wide = static_cast<std::uint64_t>(static_cast<long long>(value));
  if (!m_Info.empty()) {
    for (const rtti::EnumTypeEntry& e : m_Info)
      if (e.Value == wide) return &e;
    return nullptr;
  }
  const rtti::EnumType* type = GetEnumType();
  return type ? type->GetEntryByValue(wide) : nullptr;
}

template <class T>
const rtti::EnumTypeEntry* CEnumInfoT<T>::FindByName(const char* name) const {
  if (!name) return nullptr;
  if (!m_Info.empty()) {
    for (const rtti::EnumTypeEntry& e : m_Info)
      if (EnumInfoNameEquals(e.Name, name)) return &e;
    return nullptr;
  }
  const rtti::EnumType* type = GetEnumType();
  return type ? type->GetEntryByName(kvl::string_view_base<char>(name)) : nullptr;
}

template <class T>
const rtti::EnumTypeEntry* CEnumInfoT<T>::FindByIndex(unsigned index) const {
  if (!m_Info.empty()) return index < m_Info.size() ? &m_Info[index] : nullptr;
  const rtti::EnumType* type = GetEnumType();
  return type ? type->GetEntryByIndex(index) : nullptr;
}

template <class T>
bool CEnumInfoT<T>::Enumerate(EnumerateFn fn) const {
  if (!m_Info.empty()) {
    for (unsigned i = 0; i < m_Info.size(); ++i)
      if (fn(i, m_Info[i])) return true;
    return false;
  }
  const rtti::EnumType* type = GetEnumType();
  return type ? type->Enumerate(fn) : false;
}

template <class T>
void CEnumInfoT<T>::CopyFrom(const CEnumInfoT& other) {
  if (this == &other) return;
  m_Info = other.m_Info;
  SetEnumName(other.m_EnumName);
}

template <class T>
void CEnumInfoT<T>::Add(T value, const char* name, const char* description) {
  rtti::EnumTypeEntry e;
  e.Value = static_cast<std::uint64_t>(static_cast<long long>(value));
  e.Name = kvl::string_const<char>(ProcessString(name));
  e.Description = kvl::string_const<char>(description);
  m_Info.push_back(e);
}

template <class T>
void CEnumInfoT<T>::Clear() {
  m_Info.clear();
}

template <class T>
void CEnumInfoT<T>::CreationDone() {
  m_Info.release_unused_memory();
}

template <class T>
void CEnumInfoT<T>::SetEnumName(kvl::pstring name) {
  m_EnumName = name;
  m_EnumProxy = rtti::GetEnumProxy(m_EnumName.as_const());
}

template <class T>
void CEnumInfoT<T>::SetEnumType(const IRTTIEnumeration* type) {
  SetEnumName(kvl::pstring(type ? type->GetName() : ""));
}

template <class T>
const char* CEnumInfoT<T>::ProcessString(const char* text) {
  if (!text) return "";
  const char* start = text;
  for (const char* p = text; (p = std::strstr(p, "::")) != nullptr; p += 2) start = p + 2;
  const kvl::pstring interned(start);
  return interned.empty() ? "" : interned.c_str();
}

template <class T>
unsigned CEnumInfoT<T>::GetCount() const {
  if (!m_Info.empty()) return m_Info.size();
  const rtti::EnumType* type = GetEnumType();
  return type ? type->GetCount() : 0;
}

template <class T>
kvl::string_base<char> CEnumInfoT<T>::ClassWriterCompare(const CRTTI*, const CRTTI*, const CEnumInfoT& rhs) const {
  kvl::string_base<char> report;
  if (typeid(*this) != typeid(rhs)) {
    const char* lhsName = typeid(*this).name();
    const char* rhsName = typeid(rhs).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsName, rhsName));
  }
  if (m_Info.size() != rhs.m_Info.size())
    kvl::vformat_to(report, "Vector size mismatch in {}\n", fmt::make_format_args("m_Info"));
  const unsigned common = m_Info.size() < rhs.m_Info.size() ? m_Info.size() : rhs.m_Info.size();
  for (unsigned i = 0; i < common; ++i) {
    const std::uint32_t before = report.length();
    const rtti::EnumTypeEntry& a = m_Info[i];
    const rtti::EnumTypeEntry& b = rhs.m_Info[i];
    if (a.Value != b.Value) AppendEnumInfoLine(report, "Value");
    if (!EnumInfoTextEquals(a.Name, b.Name)) AppendEnumInfoLine(report, "Name");
    if (!EnumInfoTextEquals(a.Description, b.Description)) AppendEnumInfoLine(report, "Description");
    if (report.length() != before)
      kvl::vformat_to(report, "Mismatch in {} element {}\n", fmt::make_format_args("m_Info", i));
  }
  if (!(m_EnumName == rhs.m_EnumName)) AppendEnumInfoLine(report, "m_EnumName");
  return report;
}

template class CEnumInfoT<signed char>;
template class CEnumInfoT<short>;
template class CEnumInfoT<int>;
template class CEnumInfoT<long long>;
