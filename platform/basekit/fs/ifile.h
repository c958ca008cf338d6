#pragma once
// The engine's file interface: byte reads and writes, positions, little-endian integers,
// printf-style text and the string stream operators. Concrete files (native, in memory)
// derive from it.
//
// Stream forms (each operator>> reads what the matching operator<< writes):
//  - bool: one byte, 0 or 1.
//  - narrow string: u16 length, then the bytes (no terminator). A length of 0xFFFF is
//    followed by a u32 length, so texts of 65,535 bytes and more survive.
//  - wide string: the same, counting UTF-16 code units, each written little-endian.
//  - string vector: u32 count, then each string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvl {
template <class T>
class string_base;
}

namespace fs {

class ifile {
 public:
  // Origins for seek.
  enum { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

  virtual ~ifile() = default;

  // Bytes read; fewer (0 at the end or when closed) when the file runs out.
  virtual std::size_t read(void* buffer, std::size_t bytes) = 0;
  // Bytes written; 0 when the file is read-only or closed.
  virtual std::size_t write(const void* buffer, std::size_t bytes) = 0;
  // Moves the position; false (position kept) when the target is before the start.
  virtual bool seek(std::int64_t offset, int origin) = 0;
  // Current position; 0 when closed.
  virtual std::int64_t tell() const = 0;
  // Size in bytes; 0 when closed.
  virtual std::int64_t length() const = 0;
  virtual bool is_open() const = 0;
  virtual void close() = 0;

  // The bytes from the position to the end when the file lives in memory, so hot readers
  // can parse a record in place and then seek past it; null (available 0) for other files.
  // Valid until the file is next moved, written or closed.
  virtual const std::uint8_t* peek(std::size_t& available) const {
    available = 0;
    return nullptr;
  }

  // True when the position is at or past the end.
  bool eof() const { return tell() >= length(); }

  // A 4-byte unsigned integer, little-endian. get_uint gives 0 when fewer than 4 bytes
  // remain (and sets the read-failure flag).
  bool put_uint(std::uint32_t value);
  std::uint32_t get_uint();

  // Formats like printf and writes the text (no terminator). Returns the bytes written,
  // or -1 when the text could not be formatted or written.
  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Set when a stream read ran past the end or met a length that the file cannot hold;
  // the value read is then left empty (false, 0, empty string).
  bool read_failed() const { return m_ReadFailed; }
  void clear_read_failed() { m_ReadFailed = false; }

  ifile& operator<<(bool value);
  ifile& operator>>(bool& value);
  ifile& operator<<(const std::string& text);
  ifile& operator>>(std::string& text);
  ifile& operator<<(const std::u16string& text);
  ifile& operator>>(std::u16string& text);
  ifile& operator<<(const std::vector<std::string>& texts);
  ifile& operator>>(std::vector<std::string>& texts);
  ifile& operator<<(const char* text);
  // Reads a narrow string into a fixed buffer, cut to fit and always terminated.
  template <std::size_t N>
  ifile& operator>>(char (&buffer)[N]) {
    read_cstring(buffer, N);
    return *this;
  }
  // Reads the length header of a narrow string (the bytes follow), so a caller can read a
  // short string into its own buffer; false, with the read-failure flag set and an error
  // logged, when the header is cut short or the length runs past the end.
  bool read_string_length(std::size_t& count) { return read_length(1, count); }
  ifile& operator<<(const kvl::string_base<char>& text);
  ifile& operator>>(kvl::string_base<char>& text);
  ifile& operator<<(const kvl::string_base<char16_t>& text);
  ifile& operator>>(kvl::string_base<char16_t>& text);

 protected:
  bool m_ReadFailed = false;

 private:
  void write_length(std::size_t length);
  bool read_length(std::size_t unitSize, std::size_t& count);
  void read_cstring(char* buffer, std::size_t capacity);
};

}  // namespace fs
