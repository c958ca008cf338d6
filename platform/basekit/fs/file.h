#pragma once
// A file opened through the mounted file system (names resolve as in FileSystem.h): on disk,
// or unpacked into memory from a mounted pack (read-only). Closed by its destructor.
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/basekit/fs/ifile.h"

namespace fs {

class file : public ifile {
 public:
  // Open modes.
  enum { MODE_READ = 0, MODE_WRITE = 1 };

  file() = default;
  // Opens at once; check is_open().
  file(std::string_view name, int mode, int flags = 0);
  ~file() override;
  file(const file&) = delete;
  file& operator=(const file&) = delete;

  // MODE_READ opens an existing file; MODE_WRITE creates or empties one. Returns false
  // when the file is missing, refused, damaged inside its pack or cannot be opened; another
  // open file is closed first.
  bool open(std::string_view name, int mode, int flags = 0);

  std::size_t read(void* buffer, std::size_t bytes) override;
  std::size_t write(const void* buffer, std::size_t bytes) override;
  bool seek(std::int64_t offset, int origin) override;
  std::int64_t tell() const override;
  std::int64_t length() const override;
  bool is_open() const override { return m_File != nullptr || m_InMemory; }
  void close() override;
  // A file from a pack lies in memory whole.
  const std::uint8_t* peek(std::size_t& available) const override;

 private:
  std::FILE* m_File = nullptr;
  bool m_InMemory = false;
  std::vector<std::uint8_t> m_Memory;
  std::int64_t m_Position = 0;  // of a file in memory
  int m_Mode = MODE_READ;
  std::int64_t m_Length = 0;  // kept up to date while writing
};

// The handle of the function-style file calls.
class SFsFile final : public file {};

// Opens a file; null when it is missing or cannot be opened. Release with close().
SFsFile* open(std::string_view name, int mode, int flags = 0);
// Closes and frees a handle from open(); null is ignored.
void close(SFsFile* handle);
// Bytes in the file; 0 for null.
std::int64_t size(const SFsFile* handle);
// Bytes read or written; 0 for null.
std::size_t read(SFsFile* handle, void* buffer, std::size_t bytes);
std::size_t write(SFsFile* handle, const void* buffer, std::size_t bytes);

}  // namespace fs
