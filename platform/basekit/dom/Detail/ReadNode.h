#pragma once
// The tree a reader hands out: small nodes whose children, keys and texts all live in the
// reader's arena, so a document of many small values costs a few large allocations instead
// of several per value, and goes away with the reader in one step. (The writer builds
// DomNode trees, which grow one value at a time.)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/basekit/dom/Detail/DomNode.h"

namespace dom::detail {

struct ReadKey {
  const char* m_Text;  // NUL-terminated
  std::uint32_t m_Length;
};

struct ReadNode {
  using Kind = DomNode::Kind;

  Kind kind = Kind::Null;
  bool boolValue = false;
  // Items of an array or object; bytes of a string.
  std::uint32_t size = 0;
  union {
    std::int64_t intValue = 0;  // Int
    std::uint64_t uintValue;    // BigUint: values above the signed 64-bit range
    double doubleValue;         // Double
    const char* text;           // String, NUL-terminated
    const ReadNode* items;      // Array and Object
  };
  const ReadKey* keys = nullptr;  // Object member names, parallel to items
};

// Bump allocation in blocks; everything is freed with the arena. Never fails (out of
// memory ends the process as any allocation does).
class ReadArena {
 public:
  ReadArena() = default;
  ReadArena(const ReadArena&) = delete;
  ReadArena& operator=(const ReadArena&) = delete;

  // Default-constructed nodes or keys.
  ReadNode* Nodes(std::size_t count);
  ReadKey* Keys(std::size_t count);
  // A NUL-terminated copy of `length` bytes.
  const char* Text(const char* text, std::size_t length);
  void Clear();

 private:
  void* Allocate(std::size_t bytes, std::size_t align);

  std::vector<std::unique_ptr<unsigned char[]>> m_Blocks;
  unsigned char* m_At = nullptr;
  std::size_t m_Left = 0;
};

}  // namespace dom::detail
