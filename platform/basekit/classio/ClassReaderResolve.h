#pragma once
// What a class reader hands to every in-place construction step: the class block being
// restored, and a bounded cursor over its values and strings.
#include <cstddef>
#include <cstdint>
#include <string>

class ClassReaderResolve {
 public:
  ClassReaderResolve(std::uint32_t classId, const std::uint8_t* begin, const std::uint8_t* end)
      : m_ClassId(classId), m_Pos(begin), m_End(end) {}

  std::uint32_t GetClassId() const { return m_ClassId; }
  // The next value token of the block, exactly `bytes` long; false (out untouched) when the
  // next token is not a value of that size. Nested blocks are skipped over by the reader.
  bool ReadValue(void* out, std::uint32_t bytes) const;
  bool ReadU32(std::uint32_t& out) const;
  bool ReadI64(std::int64_t& out) const;
  bool ReadFloat(float& out) const;
  // The next string token; false when the next token is not a string.
  bool ReadString(std::string& out) const;
  // Set once a read did not find what it asked for.
  bool Failed() const { return m_Failed; }

 private:
  bool NextBlob(std::uint8_t tag, const std::uint8_t*& data, std::uint32_t& size) const;

  std::uint32_t m_ClassId;
  // The cursor moves under const reads: resolve constructors receive the context by
  // constant reference, as every image-built object takes it.
  mutable const std::uint8_t* m_Pos;
  const std::uint8_t* m_End;
  mutable bool m_Failed = false;
};
