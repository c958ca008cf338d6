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
  bool ReadValue(void* out, std::uint32_t bytes);
  bool ReadU32(std::uint32_t& out);
  bool ReadI64(std::int64_t& out);
  bool ReadFloat(float& out);
  // The next string token; false when the next token is not a string.
  bool ReadString(std::string& out);
  // Set once a read did not find what it asked for.
  bool Failed() const { return m_Failed; }

 private:
  bool NextBlob(std::uint8_t tag, const std::uint8_t*& data, std::uint32_t& size);

  std::uint32_t m_ClassId;
  const std::uint8_t* m_Pos;
  const std::uint8_t* m_End;
  bool m_Failed = false;
};
