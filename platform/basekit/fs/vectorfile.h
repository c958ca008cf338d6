#pragma once
// A read-only file over a byte vector in memory.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/basekit/fs/ifile.h"

namespace fs {

class vectorfile final : public ifile {
 public:
  vectorfile() = default;
  // Copies the bytes.
  explicit vectorfile(const std::vector<std::uint8_t>& bytes) : m_Bytes(bytes), m_Open(true) {}
  explicit vectorfile(std::vector<std::uint8_t>&& bytes) : m_Bytes(std::move(bytes)), m_Open(true) {}
  vectorfile(const void* data, std::size_t size);

  std::size_t read(void* buffer, std::size_t bytes) override;
  // Read-only: writes nothing and returns 0.
  std::size_t write(const void* buffer, std::size_t bytes) override;
  // Positions past the end are allowed (reads there give nothing); before the start fails.
  bool seek(std::int64_t offset, int origin) override;
  const std::uint8_t* peek(std::size_t& available) const override {
    const bool inside = m_Open && m_Position < static_cast<std::int64_t>(m_Bytes.size());
    available = inside ? m_Bytes.size() - static_cast<std::size_t>(m_Position) : 0;
    return inside ? m_Bytes.data() + m_Position : nullptr;
  }
  std::int64_t tell() const override { return m_Open ? m_Position : 0; }
  std::int64_t length() const override { return m_Open ? static_cast<std::int64_t>(m_Bytes.size()) : 0; }
  bool is_open() const override { return m_Open; }
  void close() override;

  // The file as an in-memory file, or null for any other kind. Hot readers take the members
  // below through it: no virtual call per value, and they inline.
  static vectorfile* from(ifile& file) {
    return typeid(file) == typeid(vectorfile) ? static_cast<vectorfile*>(&file) : nullptr;
  }
  // All the bytes (none once closed); valid until the file is closed.
  const std::uint8_t* bytes() const { return m_Bytes.data(); }
  std::size_t size() const { return m_Bytes.size(); }
  // The position as tell() gives it (0 when closed); may be past the end.
  std::int64_t position() const { return m_Position; }
  // Moves to `position`, which the caller has checked is not before the start.
  void set_position(std::int64_t position) { m_Position = position; }

 private:
  std::vector<std::uint8_t> m_Bytes;
  std::int64_t m_Position = 0;
  bool m_Open = false;
};

}  // namespace fs
