#pragma once
// The name index of a class walk: finds the first field of a name (or of a former name)
// along the walk with one hash probe, where a plain search compares every name of every
// class on the walk. Each class descriptor keeps one in a FieldNameIndexSlot, built on its
// first lookup and rebuilt after a field table or a link of the walk has changed.
//
// Names are taken when the index is built: a field must not be renamed once its class
// holds it. Like the field tables themselves, a walk must not change while another thread
// looks fields up in it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CRTTI;
class CRTTIField;
namespace kvl {
class pstring;
}  // namespace kvl

namespace rtti::detail {

class FieldNameIndex {
 public:
  // Indexes the walk that starts at `owner`. Never fails (an empty walk gives an empty index).
  explicit FieldNameIndex(const CRTTI* owner);
  FieldNameIndex(const FieldNameIndex&) = delete;
  FieldNameIndex& operator=(const FieldNameIndex&) = delete;

  // True while the walk from `owner` passes the same classes with unchanged field tables.
  bool IsCurrent(const CRTTI* owner) const;

  // The first field of the walk with this exact name; null when none.
  const CRTTIField* Find(const char* name, std::size_t length) const;
  // The first field of the walk whose former name is this (empty former names never
  // match); null when none.
  const CRTTIField* FindRenamed(const char* name, std::size_t length) const;
  // As Find, but tries the field after the one `cursor` last found first: stored field lists
  // follow declaration order, so one compare usually settles it. `cursor` starts at 0.
  const CRTTIField* FindNext(const char* name, std::size_t length, std::uint32_t& cursor) const {
    if (cursor < m_NameCount) {
      const SEntry& e = m_Names[cursor];
      if (e.m_Length == length && SameBytes(e.m_Name, name, length)) {
        ++cursor;
        return e.m_Field;
      }
    }
    return FindAfterMiss(name, length, cursor);
  }

  // Older indexes of the same slot, kept until the slot goes (see FieldNameIndexSlot).
  FieldNameIndex* m_Retired = nullptr;

 private:
  struct SEntry {
    const char* m_Name;
    std::uint32_t m_Length;
    std::uint32_t m_Hash;
    const CRTTIField* m_Field;
  };
  struct SLink {
    const CRTTI* m_Class;
    std::uint64_t m_Version;
  };
  // Names are a few bytes: word compares (the last one overlapping) beat a library call.
  static bool SameBytes(const char* a, const char* b, std::size_t length) {
    if (length >= 8) {
      for (std::size_t i = 0; i + 8 < length; i += 8)
        if (Load8(a + i) != Load8(b + i)) return false;
      return Load8(a + length - 8) == Load8(b + length - 8);
    }
    if (length >= 4) return Load4(a) == Load4(b) && Load4(a + length - 4) == Load4(b + length - 4);
    for (std::size_t i = 0; i < length; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  static std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  static std::uint32_t Load4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  const CRTTIField* FindAfterMiss(const char* name, std::size_t length, std::uint32_t& cursor) const;
  static std::uint32_t Hash(const char* name, std::size_t length);
  static bool Same(const SEntry& e, const char* name, std::size_t length) {
    return e.m_Length == length && SameBytes(e.m_Name, name, length);
  }
  static void Reserve(std::vector<std::uint32_t>& slots, std::size_t count);
  static void AddFirst(std::vector<SEntry>& entries, std::vector<std::uint32_t>& slots, const kvl::pstring& name,
                       const CRTTIField* field);
  static const SEntry* Lookup(const std::vector<SEntry>& entries, const std::vector<std::uint32_t>& slots,
                              const char* name, std::size_t length);

  std::vector<SLink> m_Walk;
  // First field of each name in walk order, and open-addressed slots holding position + 1.
  std::vector<SEntry> m_Names;
  std::uint32_t m_NameCount = 0;
  std::vector<std::uint32_t> m_NameSlots;
  std::vector<SEntry> m_Renamed;
  std::vector<std::uint32_t> m_RenamedSlots;
};

// The index member of a class descriptor. A copy starts without an index and with a version
// of its own, so descriptors copied from one another never share or free each other's.
class FieldNameIndexSlot {
 public:
  FieldNameIndexSlot();
  FieldNameIndexSlot(const FieldNameIndexSlot&);
  FieldNameIndexSlot& operator=(const FieldNameIndexSlot&);
  ~FieldNameIndexSlot();

  // Records that the owner's field table changed: every index over a walk through it is
  // rebuilt on its next use.
  void Invalidate();
  // Changes with every Invalidate; unique among all slots over the process's life.
  std::uint64_t GetVersion() const { return m_Version; }
  // The current index of the walk from `owner`, the class holding this slot; built when
  // missing or out of date. Never fails.
  const FieldNameIndex& Get(const CRTTI* owner) const;

 private:
  const FieldNameIndex& Rebuild(const CRTTI* owner) const;
  void Free();

  mutable std::atomic<FieldNameIndex*> m_Index{nullptr};
  std::uint64_t m_Version;
};

}  // namespace rtti::detail
