#pragma once
// The description record of one reflected enumeration or flag set: its static entries,
// built in, and optional run-time entries that the reflection core shares between records
// of the same name. Lookups run over the static entries first, then the dynamic ones, so an
// index counts through both.
#include <cstdint>
#include <optional>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace rtti {

// One named value; for flags the value is the bit mask. The layout is relied on by the
// reflection core (24 bytes: value, name, description).
struct EnumTypeEntry {
  std::uint64_t Value = 0;
  kvl::string_const<char> Name;
  kvl::string_const<char> Description;
};

static_assert(sizeof(EnumTypeEntry) == 24);

class EnumType {
 public:
  using EnumerateFn = kvl::function_ref<bool(unsigned, const EnumTypeEntry&)>;

  // Static entries plus dynamic entries.
  unsigned GetCount() const;
  // Entry `index` over static then dynamic entries; null when out of range.
  const EnumTypeEntry* GetEntryByIndex(unsigned index) const;
  // First entry whose name equals `name` exactly (case-sensitive); null when none.
  const EnumTypeEntry* GetEntryByName(kvl::string_view_base<char> name) const;
  // First entry with this value; null when none.
  const EnumTypeEntry* GetEntryByValue(std::uint64_t value) const;
  // The value at `index`; empty when out of range.
  std::optional<std::uint64_t> GetValueByIndex(unsigned index) const;
  // The value of the entry named `name`; empty when no entry has that name.
  std::optional<std::uint64_t> GetValueByName(kvl::string_view_base<char> name) const;
  // The name at `index`; empty when out of range.
  std::optional<kvl::string_const<char>> GetNameByIndex(unsigned index) const;
  // The name of the first entry with this value; empty when none.
  std::optional<kvl::string_const<char>> GetNameByValue(std::uint64_t value) const;
  // The description at `index`; empty when out of range.
  std::optional<kvl::string_const<char>> GetDescriptionByIndex(unsigned index) const;
  // Calls fn(index, entry) for every entry in order until it returns true; returns whether
  // one did (false for an enumeration without entries).
  bool Enumerate(EnumerateFn fn) const;

  // Members are filled and read directly by the reflection core; the order is fixed.
  std::uint64_t m_Reserved0 = 0;
  std::uint64_t m_Reserved1 = 0;
  kvl::string_const<char> m_TypeName;
  // Script holding the dynamic entries; empty for a static enumeration.
  kvl::string_const<char> m_SourceFile;
  const EnumTypeEntry* m_Entries = nullptr;
  std::uint32_t m_EntryCount = 0;
  std::uint8_t m_IsDynamic = 0;
  // Shared run-time entries (owned by the registry's proxy); null for a static enumeration.
  kvl::vector<EnumTypeEntry>* m_DynamicEntries = nullptr;
};

}  // namespace rtti
