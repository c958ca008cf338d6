#include "platform/basekit/fs/file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"

namespace fs {

file::file(std::string_view name, int mode, int flags) { open(name, mode, flags); }

file::~file() { close(); }

bool file::open(std::string_view name, int mode, int /*flags*/) {
  close();
  m_ReadFailed = false;
  std::string path;
  if (mode == MODE_READ) {
    std::error_code ec;
    if (!detail::ResolveExisting(name, path)) return false;
    bool packed = false;
    const bool readPacked = detail::ReadPacked(path, m_Memory, packed);
    if (packed) {
      if (!readPacked) return false;
      m_InMemory = true;
      m_Position = 0;
      m_Length = static_cast<std::int64_t>(m_Memory.size());
      m_Mode = mode;
      return true;
    }
    if (std::filesystem::is_directory(std::filesystem::path(path), ec)) return false;
    m_File = std::fopen(path.c_str(), "rb");
    if (!m_File) return false;
    if (std::fseek(m_File, 0, SEEK_END) != 0) {
      close();
      return false;
    }
    m_Length = std::ftell(m_File);
    std::fseek(m_File, 0, SEEK_SET);
    if (m_Length < 0) {
      close();
      return false;
    }
  } else if (mode == MODE_WRITE) {
    if (!detail::ResolveForWrite(name, path)) return false;
    m_File = std::fopen(path.c_str(), "wb");
    if (!m_File) return false;
    m_Length = 0;
  } else {
    SC_LOG_ERROR("fs::file: unknown open mode {} for '{}'; not opened", mode, name);
    return false;
  }
  m_Mode = mode;
  return true;
}

std::size_t file::read(void* buffer, std::size_t bytes) {
  if (m_InMemory) {
    if (bytes == 0 || m_Position >= m_Length) return 0;
    const std::size_t n = std::min<std::size_t>(bytes, static_cast<std::size_t>(m_Length - m_Position));
    std::memcpy(buffer, m_Memory.data() + m_Position, n);
    m_Position += static_cast<std::int64_t>(n);
    return n;
  }
  if (!m_File || m_Mode != MODE_READ || bytes == 0) return 0;
  return std::fread(buffer, 1, bytes, m_File);
}

std::size_t file::write(const void* buffer, std::size_t bytes) {
  if (!m_File || m_Mode != MODE_WRITE || bytes == 0) return 0;
  std::size_t n = std::fwrite(buffer, 1, bytes, m_File);
  std::int64_t end = std::ftell(m_File);
  if (end > m_Length) m_Length = end;
  return n;
}

bool file::seek(std::int64_t offset, int origin) {
  if (m_InMemory) {
    const std::int64_t base = origin == SEEK_FROM_CURRENT ? m_Position : origin == SEEK_FROM_END ? m_Length : 0;
    if (base + offset < 0) return false;
    m_Position = base + offset;
    return true;
  }
  if (!m_File) return false;
  std::int64_t base = origin == SEEK_FROM_CURRENT ? tell() : origin == SEEK_FROM_END ? m_Length : 0;
  if (base + offset < 0) return false;
  return std::fseek(m_File, static_cast<long>(base + offset), SEEK_SET) == 0;
}

std::int64_t file::tell() const {
  if (m_InMemory) return m_Position;
  return m_File ? std::ftell(m_File) : 0;
}

std::int64_t file::length() const { return m_File || m_InMemory ? m_Length : 0; }

void file::close() {
  if (m_File) std::fclose(m_File);
  m_File = nullptr;
  m_InMemory = false;
  m_Memory.clear();
  m_Memory.shrink_to_fit();
  m_Position = 0;
  m_Length = 0;
}

const std::uint8_t* file::peek(std::size_t& available) const {
  if (!m_InMemory || m_Position >= m_Length) {
    available = 0;
    return nullptr;
  }
  available = static_cast<std::size_t>(m_Length - m_Position);
  return m_Memory.data() + m_Position;
}

SFsFile* open(std::string_view name, int mode, int flags) {
  SFsFile* handle = new SFsFile();
  if (!handle->open(name, mode, flags)) {
    delete handle;
    return nullptr;
  }
  return handle;
}

void close(SFsFile* handle) { delete handle; }

std::int64_t size(const SFsFile* handle) { return handle ? handle->length() : 0; }

std::size_t read(SFsFile* handle, void* buffer, std::size_t bytes) {
  return handle ? handle->read(buffer, bytes) : 0;
}

std::size_t write(SFsFile* handle, const void* buffer, std::size_t bytes) {
  return handle ? handle->write(buffer, bytes) : 0;
}

}  // namespace fs
