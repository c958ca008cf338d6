#include "simcore/engine/GameTools/CSGChunkStreamMem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CSGChunkStreamMem::CSGChunkStreamMem(std::uint32_t capacity, bool compressed, bool failOnShortWrite)
    : m_Compressed(compressed) {
  m_Buffer = static_cast<std::uint8_t*>(std::calloc(capacity ? capacity : 1, 1));
  if (m_Buffer == nullptr) return;
  m_Capacity = capacity;
  m_Flags = FLAG_OPEN | (failOnShortWrite ? FLAG_FAIL_ON_SHORT_WRITE : 0);
}

CSGChunkStreamMem::CSGChunkStreamMem(void* buffer, std::uint32_t length, int mode, bool compressed,
                                     bool failOnShortWrite)
    : m_Compressed(compressed) {
  if (buffer == nullptr || (mode != MODE_WRITE && mode != MODE_READ)) return;
  m_Buffer = static_cast<std::uint8_t*>(buffer);
  m_Capacity = length;
  m_Flags = FLAG_OPEN | FLAG_CALLER_BUFFER;
  // Readers (and the string length checks of fs::ifile) need the data's length.
  if (mode == MODE_READ) m_RecordedLength = static_cast<std::int32_t>(length);
  if (mode == MODE_WRITE) {
    std::memset(m_Buffer, 0, length);
    if (failOnShortWrite) m_Flags |= FLAG_FAIL_ON_SHORT_WRITE;
  }
}

CSGChunkStreamMem::CSGChunkStreamMem(const void* data, std::uint32_t length, bool compressed)
    : m_Compressed(compressed) {
  m_Buffer = static_cast<std::uint8_t*>(std::malloc(length ? length : 1));
  if (m_Buffer == nullptr) return;
  if (length != 0) std::memcpy(m_Buffer, data, length);
  m_Capacity = length;
  m_RecordedLength = static_cast<std::int32_t>(length);
  m_Flags = FLAG_OPEN;
}

CSGChunkStreamMem::~CSGChunkStreamMem() {
  if ((m_Flags & FLAG_CALLER_BUFFER) == 0) std::free(m_Buffer);
}

std::size_t CSGChunkStreamMem::read(void* buffer, std::size_t bytes) {
  if (m_Buffer == nullptr) return 0;
  std::int64_t end = m_Capacity;
  if (m_ReadLimit >= 0 && m_ReadLimit < end) end = m_ReadLimit;
  const std::int64_t available = end > m_Position ? end - m_Position : 0;
  const std::size_t n = static_cast<std::size_t>(available) < bytes ? static_cast<std::size_t>(available) : bytes;
  if (n != 0) std::memcpy(buffer, m_Buffer + m_Position, n);
  m_Position += static_cast<std::int64_t>(n);
  if (m_Position > m_RecordedLength) m_RecordedLength = static_cast<std::int32_t>(m_Position);
  return n;
}

std::size_t CSGChunkStreamMem::write(const void* buffer, std::size_t bytes) {
  if (m_Buffer == nullptr || (m_Flags & FLAG_FAILED) != 0) return 0;
  const std::int64_t room = m_Capacity > m_Position ? m_Capacity - m_Position : 0;
  const std::size_t n = static_cast<std::size_t>(room) < bytes ? static_cast<std::size_t>(room) : bytes;
  if (n != 0) std::memcpy(m_Buffer + m_Position, buffer, n);
  m_Position += static_cast<std::int64_t>(n);
  if (m_Position > m_RecordedLength) m_RecordedLength = static_cast<std::int32_t>(m_Position);
  if (n < bytes && (m_Flags & FLAG_FAIL_ON_SHORT_WRITE) != 0) m_Flags |= FLAG_FAILED;
  return n;
}

bool CSGChunkStreamMem::seek(std::int64_t offset, int origin) {
  std::int64_t base = 0;
  if (origin == SEEK_FROM_CURRENT) base = m_Position;
  if (origin == SEEK_FROM_END) base = m_RecordedLength;
  const std::int64_t target = base + offset;
  if (target < 0 || target > m_Capacity) return false;
  m_Position = target;
  return true;
}

bool CSGChunkStreamMem::WriteTo(fs::ifile* file) {
  if (HasFailed() || file == nullptr) return false;
  return file->write(m_Buffer, static_cast<std::size_t>(m_RecordedLength)) == static_cast<std::size_t>(m_RecordedLength);
}

bool CSGChunkStreamMem::SaveToFile(const char* path) {
  if (HasFailed() || path == nullptr) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const std::size_t n = static_cast<std::size_t>(m_RecordedLength);
  const bool ok = (n == 0 || std::fwrite(m_Buffer, 1, n, file) == n);
  return std::fclose(file) == 0 && ok;
}

bool CSGChunkStreamMem::CopyData(void*& data, std::int32_t& size) {
  data = nullptr;
  size = 0;
  if (HasFailed()) return false;
  void* copy = std::malloc(m_RecordedLength ? static_cast<std::size_t>(m_RecordedLength) : 1);
  if (copy == nullptr) return false;
  if (m_RecordedLength != 0) std::memcpy(copy, m_Buffer, static_cast<std::size_t>(m_RecordedLength));
  data = copy;
  size = m_RecordedLength;
  return true;
}

void CSGChunkStreamMem::GetData(void*& data, std::int32_t& size) {
  data = m_Buffer;
  size = m_RecordedLength;
}
