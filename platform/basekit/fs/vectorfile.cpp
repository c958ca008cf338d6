#include "platform/basekit/fs/vectorfile.h"

#include <cstring>

namespace fs {

vectorfile::vectorfile(const void* data, std::size_t size)
    : m_Bytes(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size), m_Open(true) {}

std::size_t vectorfile::read(void* buffer, std::size_t bytes) {
  if (!m_Open || m_Position >= static_cast<std::int64_t>(m_Bytes.size())) return 0;
  std::size_t left = m_Bytes.size() - static_cast<std::size_t>(m_Position);
  std::size_t n = bytes < left ? bytes : left;
  if (n) std::memcpy(buffer, m_Bytes.data() + m_Position, n);
  m_Position += static_cast<std::int64_t>(n);
  return n;
}

std::size_t vectorfile::write(const void*, std::size_t) { return 0; }

bool vectorfile::seek(std::int64_t offset, int origin) {
  if (!m_Open) return false;
  std::int64_t base = origin == SEEK_FROM_CURRENT ? m_Position
                      : origin == SEEK_FROM_END   ? static_cast<std::int64_t>(m_Bytes.size())
                                                  : 0;
  if (base + offset < 0) return false;
  m_Position = base + offset;
  return true;
}

void vectorfile::close() {
  m_Open = false;
  m_Bytes.clear();
  m_Position = 0;
}

}  // namespace fs
