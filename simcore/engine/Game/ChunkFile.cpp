#include "simcore/engine/Game/ChunkFile.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"

namespace {

struct OpenChunk {
  std::uint16_t id;
  std::int64_t sizeFieldPos;  // 64-bit: chunked files may pass 2 GiB
};

// Open chunks per file, on the writing thread. A process-wide stack let a save thread and a
// load thread (or two files written in turn) patch each other's sizes.
using OpenChunkStacks = std::unordered_map<const fs::ifile*, std::vector<OpenChunk>>;

OpenChunkStacks& ChunkFileOpenStacks() {
  thread_local OpenChunkStacks stacks;
  return stacks;
}

bool ChunkFileReadByte(fs::ifile& file, char& c) { return file.read(&c, 1) == 1; }

bool ChunkFileReadLength(fs::ifile& file, std::int16_t& length) {
  unsigned char raw[2];
  if (file.read(raw, 2) != 2) {
    length = 0;
    return false;
  }
  length = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw[0] | (raw[1] << 8)));
  return true;
}

// Reads up to count bytes; returns how many arrived.
std::size_t ChunkFileReadChars(fs::ifile& file, char* out, std::size_t count) {
  return count ? file.read(out, count) : 0;
}

}  // namespace

extern "C" {

std::size_t ChunkSaveStart(fs::ifile& file, std::uint16_t id) {
  const unsigned char rawId[2] = {static_cast<unsigned char>(id), static_cast<unsigned char>(id >> 8)};
  file.write(rawId, 2);
  const std::int64_t sizeFieldPos = file.tell();
  ChunkFileOpenStacks()[&file].push_back(OpenChunk{id, sizeFieldPos});
  const unsigned char placeholder[4] = {0, 0, 0, 0};
  return file.write(placeholder, 4);
}

bool ChunkSaveEnd(fs::ifile& file) {
  OpenChunkStacks& stacks = ChunkFileOpenStacks();
  auto it = stacks.find(&file);
  if (it == stacks.end() || it->second.empty()) {
    SC_LOG_ERROR("ChunkSaveEnd: no open chunk on this file (thread); nothing written");
    return false;
  }
  const OpenChunk chunk = it->second.back();
  it->second.pop_back();
  if (it->second.empty()) stacks.erase(it);

  const std::int64_t end = file.tell();
  const std::int64_t payload = end - chunk.sizeFieldPos - 4;
  if (payload < 0 || payload > static_cast<std::int64_t>(UINT32_MAX)) {
    SC_LOG_ERROR("ChunkSaveEnd: chunk {} has payload size {} (end {}, size field at {}); size not written",
                 chunk.id, payload, end, chunk.sizeFieldPos);
    return false;
  }
  const auto size = static_cast<std::uint32_t>(payload);
  const unsigned char raw[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
  file.seek(chunk.sizeFieldPos, fs::ifile::SEEK_FROM_START);
  file.write(raw, 4);
  return file.seek(end, fs::ifile::SEEK_FROM_START);
}

std::uint32_t ChunkLoadHeader(fs::ifile& file, std::uint16_t* id) {
  unsigned char raw[6];
  const std::int64_t at = file.tell();
  const std::size_t got = file.read(raw, sizeof(raw));
  if (got != sizeof(raw)) {
    SC_LOG_ERROR("ChunkLoadHeader: truncated chunk header at offset {} ({} of 6 bytes); read as empty", at,
                 got);
    if (id) *id = 0;
    return 0;
  }
  if (id) *id = static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
  std::uint32_t size = static_cast<std::uint32_t>(raw[2]) | (static_cast<std::uint32_t>(raw[3]) << 8) |
                       (static_cast<std::uint32_t>(raw[4]) << 16) | (static_cast<std::uint32_t>(raw[5]) << 24);
  const std::int64_t left = file.length() - file.tell();
  if (left >= 0 && static_cast<std::int64_t>(size) > left) {
    SC_LOG_ERROR("ChunkLoadHeader: chunk at offset {} claims {} bytes but {} remain; size cut to {}", at, size,
                 left, left);
    size = static_cast<std::uint32_t>(left);
  }
  return size;
}

std::size_t fwritestring(fs::ifile& file, const char* text) {
  if (!text) text = "";
  return file.write(text, std::strlen(text) + 1);
}

std::size_t fwritestringstl(fs::ifile& file, const kvl::string_base<char>& text) {
  return file.write(text.c_str(), static_cast<std::size_t>(text.length()) + 1);
}

bool freadstring(fs::ifile& file, char* buffer, int capacity) {
  if (!buffer || capacity < 1) return true;
  int stored = 0;
  for (;;) {
    char c;
    if (!ChunkFileReadByte(file, c)) break;
    if (c == 0) {
      buffer[stored] = 0;
      return false;
    }
    if (stored == capacity - 1) {
      // No room for this character: drop the rest of the string so the next field is read
      // from its own start.
      while (ChunkFileReadByte(file, c) && c != 0) {
      }
      break;
    }
    buffer[stored++] = c;
    if (file.eof()) break;
  }
  buffer[stored] = 0;
  return true;
}

bool freadstringstl(fs::ifile& file, kvl::string_base<char>& text) {
  char c;
  if (!ChunkFileReadByte(file, c)) return true;
  if (c == 0) return false;
  for (;;) {
    if (file.eof()) return true;
    text.push_back(c);
    if (!ChunkFileReadByte(file, c)) return true;
    if (c == 0) return false;
  }
}

bool freadstring2(fs::ifile& file, char* buffer, int size) {
  if (!buffer || size < 1) return true;
  std::int16_t n;
  ChunkFileReadLength(file, n);
  int m = n < size ? n : size - 1;
  if (m < 0) m = 0;
  const std::size_t got = ChunkFileReadChars(file, buffer, static_cast<std::size_t>(m));
  buffer[got] = 0;
  if (n > m) file.seek(n - m, fs::ifile::SEEK_FROM_CURRENT);
  return false;
}

bool freadstring2alloc(fs::ifile& file, char** out) {
  std::int16_t n;
  ChunkFileReadLength(file, n);
  if (n < 0) n = 0;
  char* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
  if (out) *out = buffer;
  if (!buffer) {
    SC_LOG_ERROR("freadstring2alloc: cannot allocate {} bytes", n + 1);
    return false;
  }
  const std::size_t got = ChunkFileReadChars(file, buffer, static_cast<std::size_t>(n));
  buffer[got] = 0;
  if (!out) std::free(buffer);
  return true;
}

bool freadstringstl2(fs::ifile& file, kvl::string_base<char>& text) {
  std::int16_t n;
  ChunkFileReadLength(file, n);
  if (n <= 0) return false;
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, 0);
  const std::size_t got = ChunkFileReadChars(file, buffer.data(), static_cast<std::size_t>(n));
  buffer[got] = 0;
  text = buffer.data();
  return false;
}
}
