#include "platform/basekit/rtti/EnumType.h"

#include <cstring>

namespace rtti {

namespace {

bool EnumTypeNameEquals(const kvl::string_const<char>& entryName, kvl::string_view_base<char> name) {
  return entryName.length() == name.length() &&
         (name.length() == 0 || std::memcmp(entryName.c_str(), name.data(), name.length()) == 0);
}

}  // namespace

unsigned EnumType::GetCount() const {
  return m_EntryCount + (m_DynamicEntries ? m_DynamicEntries->size() : 0u);
}

const EnumTypeEntry* EnumType::GetEntryByIndex(unsigned index) const {
  if (index < m_EntryCount) return m_Entries + index;
  index -= m_EntryCount;
  if (m_DynamicEntries && index < m_DynamicEntries->size()) return m_DynamicEntries->data() + index;
  return nullptr;
}

const EnumTypeEntry* EnumType::GetEntryByName(kvl::string_view_base<char> name) const {
  const unsigned count = GetCount();
  for (unsigned i = 0; i < count; ++i) {
    const EnumTypeEntry* e = GetEntryByIndex(i);
    if (EnumTypeNameEquals(e->Name, name)) return e;
  }
  return nullptr;
}

const EnumTypeEntry* EnumType::GetEntryByValue(std::uint64_t value) const {
  const unsigned count = GetCount();
  for (unsigned i = 0; i < count; ++i) {
    const EnumTypeEntry* e = GetEntryByIndex(i);
    if (e->Value == value) return e;
  }
  return nullptr;
}

std::optional<std::uint64_t> EnumType::GetValueByIndex(unsigned index) const {
  if (const EnumTypeEntry* e = GetEntryByIndex(index)) return e->Value;
  return std::nullopt;
}

std::optional<std::uint64_t> EnumType::GetValueByName(kvl::string_view_base<char> name) const {
  if (const EnumTypeEntry* e = GetEntryByName(name)) return e->Value;
  return std::nullopt;
}

std::optional<kvl::string_const<char>> EnumType::GetNameByIndex(unsigned index) const {
  if (const EnumTypeEntry* e = GetEntryByIndex(index)) return e->Name;
  return std::nullopt;
}

std::optional<kvl::string_const<char>> EnumType::GetNameByValue(std::uint64_t value) const {
  if (const EnumTypeEntry* e = GetEntryByValue(value)) return e->Name;
  return std::nullopt;
}

std::optional<kvl::string_const<char>> EnumType::GetDescriptionByIndex(unsigned index) const {
  if (const EnumTypeEntry* e = GetEntryByIndex(index)) return e->Description;
  return std::nullopt;
}

bool EnumType::Enumerate(EnumerateFn fn) const {
  const unsigned count = GetCount();
  for (unsigned i = 0; i < count; ++i)
    if (fn(i, *GetEntryByIndex(i))) return true;
  return false;
}

}  // namespace rtti
