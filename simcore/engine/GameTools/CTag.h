#pragma once
// CTag: a 16-bit index into the process-wide table of tag names. Index 0 is the empty tag
// ("none"). Making a tag from a name finds or adds the name under the table's lock; every
// tag value holds a reference to its entry, released on destruction or overwrite. An
// index means something only within the process that made it.
//
// Header-only: the tools facade this belongs to has no compiled sources yet.
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"

namespace tags::detail {

struct TagEntry {
  std::string name;
  std::uint32_t refs = 0;
};

struct TagTable {
  std::mutex lock;
  std::vector<TagEntry> entries{TagEntry{}};  // entry 0: the empty tag, never counted
};

inline TagTable& GetTagTable() {
  static TagTable table;
  return table;
}

}  // namespace tags::detail

class CTag {
 public:
  static constexpr std::uint32_t kMaxEntries = 0x10000;

  // The empty tag.
  CTag() = default;
  // The tag of `name` (added when new); null or empty text gives the empty tag, and so does
  // a full table (the name is then dropped).
  explicit CTag(const char* name) {
    if (!name || !*name) return;
    auto& table = tags::detail::GetTagTable();
    std::lock_guard<std::mutex> guard(table.lock);
    for (std::size_t i = 1; i < table.entries.size(); ++i) {
      if (table.entries[i].name == name) {
        m_Index = static_cast<std::uint16_t>(i);
        ++table.entries[i].refs;
        return;
      }
    }
    if (table.entries.size() >= kMaxEntries) return;
    table.entries.push_back(tags::detail::TagEntry{name, 1});
    m_Index = static_cast<std::uint16_t>(table.entries.size() - 1);
  }
  CTag(const CTag& other) : m_Index(other.m_Index) { AddRef(m_Index); }
  CTag& operator=(const CTag& other) {
    if (this == &other) return *this;
    Release(m_Index);
    m_Index = other.m_Index;
    AddRef(m_Index);
    return *this;
  }
  ~CTag() { Release(m_Index); }

  // The tag at a table index (from a buffer of this process), taking a reference; an index
  // beyond the table gives the empty tag.
  static CTag FromIndex(std::uint16_t index) {
    CTag tag;
    auto& table = tags::detail::GetTagTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (index == 0 || index >= table.entries.size()) return tag;
    ++table.entries[index].refs;
    tag.m_Index = index;
    return tag;
  }

  std::uint16_t GetIndex() const { return m_Index; }
  // "none" for the empty tag, "Invalid" past the table, "Unreferenced" for an entry no tag
  // holds, otherwise the name.
  kvl::string_base<char> ToString() const {
    if (m_Index == 0) return kvl::string_base<char>("none");
    auto& table = tags::detail::GetTagTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (m_Index >= table.entries.size()) return kvl::string_base<char>("Invalid");
    const tags::detail::TagEntry& entry = table.entries[m_Index];
    if (entry.refs == 0) return kvl::string_base<char>("Unreferenced");
    return kvl::string_base<char>(entry.name.c_str(), static_cast<std::uint32_t>(entry.name.size()));
  }
  friend bool operator==(const CTag& a, const CTag& b) { return a.m_Index == b.m_Index; }

 private:
  static void AddRef(std::uint16_t index) {
    if (index == 0) return;
    auto& table = tags::detail::GetTagTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (index < table.entries.size()) ++table.entries[index].refs;
  }
  static void Release(std::uint16_t index) {
    if (index == 0) return;
    auto& table = tags::detail::GetTagTable();
    std::lock_guard<std::mutex> guard(table.lock);
    if (index < table.entries.size() && table.entries[index].refs > 0) --table.entries[index].refs;
  }

  std::uint16_t m_Index = 0;
};
