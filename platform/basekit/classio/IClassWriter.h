#pragma once
// The class writer: saves records as typed blocks into two byte streams, the block data
// (stream 0) and the table of root objects (stream 1), which ClassReader reads back.
//
// Data stream: one tag byte per token, payloads little-endian:
//   'O' root object begin, 'o' end        'C' u32 class id ... 'c' class block end
//   'A' u32 count ... 'a' array end       'N' ... 'n' nested member
//   'V' u32 size, size bytes (a value)    'S' u32 length, length bytes (a string)
// Root table: u32 count, then the u32 offset of each root object's 'O' in the data stream.
#include <cstddef>
#include <cstdint>
#include <vector>

class IClassWriter {
 public:
  virtual ~IClassWriter() = default;

  // Opens a class block; the descriptor tells the writer how the class is saved and is not
  // stored.
  virtual void BeginClass(std::uint32_t classId, void const* descriptor) = 0;
  virtual void EndClass() = 0;
  // Root objects; the reader lists them by index.
  virtual void BeginObject() = 0;
  virtual void EndObject() = 0;
  virtual void BeginArray(std::uint32_t count) = 0;
  virtual void EndArray() = 0;
  virtual void BeginNestedMember() = 0;
  virtual void EndNestedMember() = 0;
  // One value of `bytes` bytes, stored as given (callers pass little-endian values).
  virtual void WriteValue(void const* data, std::uint32_t bytes) = 0;
  virtual void WriteString(char const* text, std::uint32_t length) = 0;
  // Closes the streams; false (streams left empty) when a block is still open or an end did
  // not match its begin.
  virtual bool Finish() = 0;
  // Stream 0 (data) or 1 (root table); empty before Finish and for other indices.
  virtual std::vector<std::uint8_t> const& GetStream(int index) const = 0;

  void WriteU32(std::uint32_t value);
  void WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }
  void WriteU64(std::uint64_t value);
  void WriteI64(std::int64_t value) { WriteU64(static_cast<std::uint64_t>(value)); }
  void WriteFloat(float value);
  void WriteDouble(double value);
};

// A class writer for the target platform (0 or 1: both are little-endian); null for an
// unknown platform. The caller deletes it.
IClassWriter* CreateClassWriter(int platform);

namespace ClassWriter {

// What every record's Save receives: the writer to put its blocks into.
struct SSaveArgs {
  explicit SSaveArgs(IClassWriter& writer) : m_Writer(&writer) {}
  IClassWriter& GetWriter() const { return *m_Writer; }

  IClassWriter* m_Writer;
};

}  // namespace ClassWriter
