#include "platform/basekit/fs/Detail/MemoryPack.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/basekit/fs/Detail/PathText.h"
#include "platform/basekit/logger/Logger.h"

namespace fs::detail {

namespace {

const core::logger::LogCategory kPackCategory("FileSystem");

constexpr std::uint32_t kEndOfDirectorySig = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySig = 0x02014b50;
constexpr std::uint32_t kLocalHeaderSig = 0x04034b50;
constexpr std::size_t kEndOfDirectoryBytes = 22;
constexpr std::size_t kDirectoryEntryBytes = 46;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kMaxCommentBytes = 0xFFFF;
// Deflate cannot expand input by more than about 1032:1; a larger claim is a lie that would
// only make us allocate.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// No game file comes near this; a larger entry is refused rather than allocated.
constexpr std::uint32_t kMaxEntryBytes = 1u << 30;

std::uint16_t PackU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t PackU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::shared_ptr<const MemoryPack> MemoryPack::Parse(std::string_view label, const void* data, std::size_t size) {
  if (!data && size > 0) {
    SC_LOGC_ERROR(kPackCategory, "fs: pack '{}' has no bytes; not mounted", label);
    return nullptr;
  }
  auto pack = std::make_shared<MemoryPack>();
  pack->m_Label = std::string(label);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  pack->m_Bytes.assign(begin, begin + size);
  const std::uint8_t* bytes = pack->m_Bytes.data();

  // The directory's end record sits in the last 22 bytes plus at most a 64 KiB comment.
  if (size < kEndOfDirectoryBytes) {
    SC_LOGC_ERROR(kPackCategory, "fs: pack '{}' is {} bytes, too short for a pack; not mounted", label, size);
    return nullptr;
  }
  std::size_t end = std::numeric_limits<std::size_t>::max();
  const std::size_t lowest = size - kEndOfDirectoryBytes > kMaxCommentBytes ? size - kEndOfDirectoryBytes - kMaxCommentBytes : 0;
  for (std::size_t at = size - kEndOfDirectoryBytes + 1; at-- > lowest;) {
    if (PackU32(bytes + at) == kEndOfDirectorySig && at + kEndOfDirectoryBytes + PackU16(bytes + at + 20) == size) {
      end = at;
      break;
    }
  }
  if (end == std::numeric_limits<std::size_t>::max()) {
    SC_LOGC_ERROR(kPackCategory, "fs: pack '{}' has no pack directory (truncated or not a pack); not mounted", label);
    return nullptr;
  }
  const std::uint16_t count = PackU16(bytes + end + 10);
  const std::uint32_t dirSize = PackU32(bytes + end + 12);
  const std::uint32_t dirOffset = PackU32(bytes + end + 16);
  if (PackU16(bytes + end + 4) != 0 || PackU16(bytes + end + 6) != 0 || PackU16(bytes + end + 8) != count) {
    SC_LOGC_ERROR(kPackCategory, "fs: pack '{}' spans several volumes; not mounted", label);
    return nullptr;
  }
  if (static_cast<std::uint64_t>(dirOffset) + dirSize > end) {
    SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': directory at {} of {} bytes runs past its end record at {}; not mounted",
                  label, dirOffset, dirSize, end);
    return nullptr;
  }

  std::size_t at = dirOffset;
  const std::size_t dirEnd = static_cast<std::size_t>(dirOffset) + dirSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + kDirectoryEntryBytes > dirEnd || PackU32(bytes + at) != kDirectoryEntrySig) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': directory entry {} of {} is damaged; not mounted", label, i, count);
      return nullptr;
    }
    const std::uint8_t* e = bytes + at;
    const std::size_t nameLength = PackU16(e + 28);
    const std::size_t entryBytes = kDirectoryEntryBytes + nameLength + PackU16(e + 30) + PackU16(e + 32);
    if (at + entryBytes > dirEnd) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': directory entry {} runs past the directory; not mounted", label, i);
      return nullptr;
    }
    Entry entry;
    const std::string stored(reinterpret_cast<const char*>(e + kDirectoryEntryBytes), nameLength);
    const std::uint16_t flags = PackU16(e + 8);
    entry.m_Method = PackU16(e + 10);
    entry.m_Crc = PackU32(e + 16);
    entry.m_PackedSize = PackU32(e + 20);
    entry.m_Size = PackU32(e + 24);
    const std::uint32_t localOffset = PackU32(e + 42);
    at += entryBytes;

    std::string name;
    if (!NormalizePathText(ForwardSlashes(stored), name) || IsAbsolutePathText(name) || stored.find('\0') != std::string::npos) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' leaves the pack; skipped", label, stored);
      continue;
    }
    const bool isFolder = !stored.empty() && (stored.back() == '/' || stored.back() == '\\');
    // Every folder on the way to a file exists, listed or not.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
      pack->m_Folders.insert(FoldCase(std::string_view(name).substr(0, slash)));
    if (isFolder || name.empty()) {
      if (!name.empty()) pack->m_Folders.insert(FoldCase(name));
      continue;
    }
    if (flags & 1) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' is encrypted; skipped", label, name);
      continue;
    }
    if (entry.m_Method != 0 && entry.m_Method != 8) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' uses packing method {}; skipped", label, name,
                    entry.m_Method);
      continue;
    }
    if (entry.m_Size > kMaxEntryBytes || (entry.m_Method == 0 && entry.m_PackedSize != entry.m_Size) ||
        (entry.m_Method == 8 &&
         static_cast<std::uint64_t>(entry.m_Size) > static_cast<std::uint64_t>(entry.m_PackedSize) * kMaxInflateRatio + 64)) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' claims {} bytes from {} packed; skipped", label, name,
                    entry.m_Size, entry.m_PackedSize);
      continue;
    }
    if (static_cast<std::uint64_t>(localOffset) + kLocalHeaderBytes > dirOffset ||
        PackU32(bytes + localOffset) != kLocalHeaderSig) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' has no local header at {}; not mounted", label, name,
                    localOffset);
      return nullptr;
    }
    const std::uint8_t* local = bytes + localOffset;
    entry.m_DataOffset = localOffset + kLocalHeaderBytes + PackU16(local + 26) + PackU16(local + 28);
    if (static_cast<std::uint64_t>(entry.m_DataOffset) + entry.m_PackedSize > dirOffset) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' runs past the packed data; not mounted", label, name);
      return nullptr;
    }
    entry.m_Name = name;
    if (pack->m_Exact.count(name)) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': entry '{}' is listed twice; the first is kept", label, name);
      continue;
    }
    const std::size_t index = pack->m_Entries.size();
    pack->m_Entries.push_back(entry);
    pack->m_Exact.emplace(name, index);
    auto [it, added] = pack->m_Folded.emplace(FoldCase(name), index);
    if (!added && name < pack->m_Entries[it->second].m_Name) it->second = index;
  }
  return pack;
}

const MemoryPack::Entry* MemoryPack::Find(std::string_view rel) const {
  auto exact = m_Exact.find(std::string(rel));
  if (exact != m_Exact.end()) return &m_Entries[exact->second];
  auto folded = m_Folded.find(FoldCase(rel));
  return folded != m_Folded.end() ? &m_Entries[folded->second] : nullptr;
}

bool MemoryPack::IsFolder(std::string_view rel) const { return rel.empty() || m_Folders.count(FoldCase(rel)) > 0; }

bool MemoryPack::Read(const Entry& entry, std::vector<std::uint8_t>& out) const {
  out.clear();
  const std::uint8_t* packed = m_Bytes.data() + entry.m_DataOffset;
  if (entry.m_Method == 0) {
    out.assign(packed, packed + entry.m_Size);
  } else {
    try {
      out.resize(entry.m_Size);
    } catch (const std::bad_alloc&) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': no memory for the {} bytes of '{}'; not read", m_Label, entry.m_Size,
                    entry.m_Name);
      out.clear();
      return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': cannot start unpacking '{}'; not read", m_Label, entry.m_Name);
      out.clear();
      return false;
    }
    stream.next_in = const_cast<Bytef*>(packed);
    stream.avail_in = entry.m_PackedSize;
    // One spare byte tells a stream longer than it claims from one that fits exactly.
    std::uint8_t spare = 0;
    stream.next_out = out.empty() ? &spare : out.data();
    stream.avail_out = out.empty() ? 1u : static_cast<uInt>(out.size());
    int code = inflate(&stream, Z_FINISH);
    if ((code == Z_OK || code == Z_BUF_ERROR) && stream.avail_out == 0 && !out.empty()) {
      stream.next_out = &spare;
      stream.avail_out = 1;
      code = inflate(&stream, Z_FINISH);
    }
    const bool ok = code == Z_STREAM_END && stream.total_out == entry.m_Size;
    inflateEnd(&stream);
    if (!ok) {
      SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': '{}' does not unpack to its {} bytes; not read", m_Label,
                    entry.m_Name, entry.m_Size);
      out.clear();
      return false;
    }
  }
  const std::uint32_t crc =
      static_cast<std::uint32_t>(crc32(0L, out.empty() ? Z_NULL : out.data(), static_cast<uInt>(out.size())));
  if (crc != entry.m_Crc) {
    SC_LOGC_ERROR(kPackCategory, "fs: pack '{}': '{}' fails its check (crc {:08x}, expected {:08x}); not read", m_Label,
                  entry.m_Name, crc, entry.m_Crc);
    out.clear();
    return false;
  }
  return true;
}

}  // namespace fs::detail
