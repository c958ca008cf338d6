#pragma once
// Writing structured documents: the caller opens objects and arrays, names members with
// Key and writes values; GetText gives the document in the writer's format. Misuse (a
// value without a key inside an object, unbalanced ends) is a caller bug and asserts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/basekit/dom/EFormat.h"

namespace dom {

class IWriter {
 public:
  virtual ~IWriter() = default;

  virtual void Key(std::string_view name) = 0;
  virtual void BeginObject() = 0;
  virtual void EndObject() = 0;
  virtual void BeginArray() = 0;
  virtual void EndArray() = 0;

  virtual void String(std::string_view text) = 0;
  virtual void Bool(bool value) = 0;
  virtual void Int(std::int32_t value) = 0;
  virtual void Uint(std::uint32_t value) = 0;
  virtual void Int64(std::int64_t value) = 0;
  virtual void Uint64(std::uint64_t value) = 0;
  virtual void Float(float value) = 0;
  virtual void Double(double value) = 0;
  virtual void Null() = 0;
  // An address as "0x" and 16 hex digits; null for a null pointer.
  virtual void Pointer(const void* address) = 0;

  // An object or array that closes while this is on is written on one line, with
  // everything inside it.
  virtual void SetOneLine(bool enabled) = 0;
  // Most digits after the point for single and double values; below 0 (the default) writes
  // the shortest text that reads back to the same value.
  virtual void SetFloatPrecision(int decimals) = 0;
  virtual void SetDoublePrecision(int decimals) = 0;

  // The document so far as NUL-terminated text, valid until the next write. Open objects
  // and arrays are written as if closed.
  virtual const char* GetText() = 0;
  virtual std::size_t GetTextLength() = 0;
};

using WriterPtr = std::unique_ptr<IWriter>;

// A writer of JSON (EFormat::JSON) or block-style YAML (EFormat::YAML). Returns null and
// logs an error for a format it cannot write.
WriterPtr CreateWriter(EFormat::TYPE format);

}  // namespace dom
