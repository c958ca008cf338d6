#pragma once
// Reading structured documents (JSON, and YAML mappings, sequences and scalars) into a tree
// of values. Values, arrays, objects and iterators are light handles into the reader's tree:
// they stay valid while the reader lives and need no release.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/basekit/dom/EFormat.h"

namespace dom {

namespace detail {
struct ReadNode;
}

class IReader {
 public:
  class Array;
  class Object;
  class MemberIterator;
  class ValueIterator;

  // One value of the document; a default-constructed (or looked-up but missing) value is
  // absent. Getters of the wrong kind return the neutral value (0, false, null text).
  class Value {
   public:
    Value() = default;
    explicit Value(const detail::ReadNode* node) : m_Node(node) {}

    // True when absent or an explicit null.
    bool IsNull() const;
    bool IsAbsent() const { return m_Node == nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsNumber() const;
    // Whole numbers that fit the type (a double never counts).
    bool IsInt() const;
    bool IsUint() const;
    bool IsInt64() const;
    bool IsUint64() const;
    bool IsDouble() const;

    bool GetBool() const;
    // Numbers convert between kinds (doubles truncate, out-of-range integers wrap as a C
    // cast would); anything else gives 0.
    std::int32_t GetInt() const;
    std::uint32_t GetUint() const;
    std::int64_t GetInt64() const;
    std::uint64_t GetUint64() const;
    float GetFloat() const;
    double GetDouble() const;
    // The NUL-terminated text of a string; null for any other kind.
    const char* GetString() const;
    // Byte length of a string; 0 for any other kind.
    std::size_t GetStringLength() const;

    // Items of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // Array item i; absent when out of range or not an array.
    Value At(std::size_t index) const;
    // Any integer index (a literal 0 would otherwise also match the name overloads).
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    Value operator[](I index) const {
      if constexpr (std::is_signed_v<I>) {
        if (index < 0) return Value();
      }
      return At(static_cast<std::size_t>(index));
    }
    // Member by name (first match); MemberEnd() when absent or not an object.
    MemberIterator FindMember(std::string_view name) const;
    bool HasMember(std::string_view name) const;
    // Member value by name; absent when missing.
    Value operator[](std::string_view name) const;
    Value operator[](const char* name) const { return (*this)[std::string_view(name)]; }
    MemberIterator MemberBegin() const;
    MemberIterator MemberEnd() const;
    ValueIterator Begin() const;
    ValueIterator End() const;

    // Views of this value; empty views when the kind differs.
    Array GetArray() const;
    Object GetObject() const;

    const detail::ReadNode* GetNode() const { return m_Node; }

   private:
    const detail::ReadNode* m_Node = nullptr;
  };

  // Walks an array's items in document order.
  class ValueIterator {
   public:
    ValueIterator() = default;
    ValueIterator(const detail::ReadNode* node, std::size_t index) : m_Node(node), m_Index(index) {}
    Value operator*() const;
    ValueIterator& operator++() {
      ++m_Index;
      return *this;
    }
    bool operator==(const ValueIterator& o) const { return m_Node == o.m_Node && m_Index == o.m_Index; }
    bool operator!=(const ValueIterator& o) const { return !(*this == o); }

   private:
    const detail::ReadNode* m_Node = nullptr;
    std::size_t m_Index = 0;
  };

  // Walks an object's members in document order.
  class MemberIterator {
   public:
    MemberIterator() = default;
    MemberIterator(const detail::ReadNode* node, std::size_t index) : m_Node(node), m_Index(index) {}
    // Member name (NUL-terminated).
    const char* GetName() const;
    std::size_t GetNameLength() const;
    Value GetValue() const;
    MemberIterator& operator++() {
      ++m_Index;
      return *this;
    }
    bool operator==(const MemberIterator& o) const { return m_Node == o.m_Node && m_Index == o.m_Index; }
    bool operator!=(const MemberIterator& o) const { return !(*this == o); }

   private:
    const detail::ReadNode* m_Node = nullptr;
    std::size_t m_Index = 0;
  };

  // An array view; empty (size 0) when made from a value of another kind.
  class Array {
   public:
    Array() = default;
    explicit Array(Value value) : m_Value(value.IsArray() ? value : Value()) {}
    std::size_t Size() const { return m_Value.Size(); }
    bool Empty() const { return Size() == 0; }
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    Value operator[](I index) const {
      return m_Value[index];
    }
    ValueIterator begin() const { return m_Value.Begin(); }
    ValueIterator end() const { return m_Value.End(); }
    Value AsValue() const { return m_Value; }

   private:
    Value m_Value;
  };

  // An object view; empty when made from a value of another kind.
  class Object {
   public:
    Object() = default;
    explicit Object(Value value) : m_Value(value.IsObject() ? value : Value()) {}
    std::size_t Size() const { return m_Value.Size(); }
    MemberIterator FindMember(std::string_view name) const { return m_Value.FindMember(name); }
    bool HasMember(std::string_view name) const { return m_Value.HasMember(name); }
    Value operator[](std::string_view name) const { return m_Value[name]; }
    Value operator[](const char* name) const { return m_Value[std::string_view(name)]; }
    MemberIterator MemberBegin() const { return m_Value.MemberBegin(); }
    MemberIterator MemberEnd() const { return m_Value.MemberEnd(); }
    MemberIterator begin() const { return MemberBegin(); }
    MemberIterator end() const { return MemberEnd(); }
    Value AsValue() const { return m_Value; }

   private:
    Value m_Value;
  };

  virtual ~IReader() = default;

  // Parses the text once (later calls return the first result). Returns false and logs one
  // error when the text is malformed or truncated; the error text says where.
  virtual bool Parse() = 0;
  // Empty when the document is usable; parses first when that has not happened yet.
  virtual const char* GetError() = 0;
  // The format the reader recognised or was forced to; known before parsing.
  virtual EFormat::TYPE GetFormat() const = 0;
  // The document's root; absent when parsing failed. Parses first when needed.
  virtual Value GetRoot() = 0;
};

using ReaderPtr = std::unique_ptr<IReader>;

// Reads a copy of `size` bytes of `text` (no terminator needed), recognising the format:
// text starting with '{' or '[' is JSON, anything else YAML. Returns null only when `text`
// is null; a malformed document gives a reader whose error text is set.
ReaderPtr CreateReader(const char* text, std::size_t size);
// As CreateReader, parsing in place: `text` may be changed and must outlive the reader.
ReaderPtr CreateReaderInSitu(char* text, std::size_t size);
// Reads the text as the given format. Returns null (with a logged error) when `text` is
// null or the format cannot be read.
ReaderPtr CreateReaderForceFormat(const char* text, std::size_t size, EFormat::TYPE format);
ReaderPtr CreateReaderInSituForceFormat(char* text, std::size_t size, EFormat::TYPE format);

}  // namespace dom
