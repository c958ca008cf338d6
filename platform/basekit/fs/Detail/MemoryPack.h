#pragma once
// A pack held in memory: a ZIP archive (entries stored or deflated) whose files the mounted
// file system serves read-only. The archive is parsed once when it is mounted; entries are
// inflated and checked (CRC-32) when a file of it is read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fs::detail {

class MemoryPack {
 public:
  struct Entry {
    std::string m_Name;  // as stored, '/' separated, never climbing out
    std::uint32_t m_Method = 0;  // 0 stored, 8 deflated
    std::uint32_t m_Crc = 0;
    std::uint32_t m_PackedSize = 0;
    std::uint32_t m_Size = 0;
    std::size_t m_DataOffset = 0;  // of the packed bytes in the archive
  };

  // Parses `size` bytes (copied). Returns null, with one logged error naming `label`, when
  // the bytes are no archive or its directory runs outside them. Entries that cannot be
  // served (encrypted, unknown method, a name climbing out) are logged and left out.
  static std::shared_ptr<const MemoryPack> Parse(std::string_view label, const void* data, std::size_t size);

  // The entry of `rel` (normalised, '/' separated): the exact spelling first, then without
  // letter case (the smallest stored name wins). Null when missing.
  const Entry* Find(std::string_view rel) const;
  // True when `rel` is a folder of the archive ("" is its root).
  bool IsFolder(std::string_view rel) const;
  // Unpacks an entry into `out`. False (logged, out empty) when its bytes are damaged.
  bool Read(const Entry& entry, std::vector<std::uint8_t>& out) const;
  const std::vector<Entry>& GetEntries() const { return m_Entries; }

 private:
  std::string m_Label;
  std::vector<std::uint8_t> m_Bytes;
  std::vector<Entry> m_Entries;
  std::unordered_map<std::string, std::size_t> m_Exact;
  std::unordered_map<std::string, std::size_t> m_Folded;  // lower-case name -> entry
  std::unordered_set<std::string> m_Folders;              // lower-case, no trailing '/'
};

// Lower-case ASCII copy.
std::string FoldCase(std::string_view text);

}  // namespace fs::detail
