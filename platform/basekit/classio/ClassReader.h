#pragma once
// Reads the two streams made by the class writer (IClassWriter.h): validates them once,
// lists the root objects and hands each class block to a construction step.
#include <cstddef>
#include <cstdint>
#include <vector>

class ClassReader {
 public:
  // Restores `count` objects of `classId` from the block at `objects`; `resolve` is the
  // ClassReaderResolve of the block. Answers false when it could not.
  using ConstructFunction = bool (*)(void* objects, unsigned classId, unsigned count,
                                     void* resolve);

  // Takes a copy of both streams and checks them (tags, lengths, nesting, root offsets);
  // false, with an error logged and nothing kept, when either is malformed.
  bool Initialize(const void* data, std::size_t dataSize, const void* table, std::size_t tableSize);
  // Root objects; 0 before a successful Initialize.
  unsigned GetObjectCount() const { return static_cast<unsigned>(m_Roots.size()); }
  // Start of root object `index` in the data; null when out of range.
  const void* GetObjectA(unsigned index) const;
  // Class id of the root object's first class block; 0 when out of range or it has none.
  unsigned GetObjectClass(unsigned index) const;
  // Calls `construct` for every class block, outermost first, in stream order; a null
  // function uses DefaultConstruct. False when any step answered false (the rest still run).
  bool Resolve(ConstructFunction construct);
  // The reader's own step: the generic vector (0xB000000B) and string (0xB000000C) blocks
  // need no construction and answer true; any other class is unknown: error, false.
  static bool DefaultConstruct(void* objects, unsigned classId, unsigned count, void* resolve);

  static constexpr unsigned kVectorClassId = 0xB000000Bu;
  static constexpr unsigned kStringClassId = 0xB000000Cu;

 private:
  struct SBlock {
    std::uint32_t classId;
    std::uint32_t begin;  // first byte after the class id
    std::uint32_t end;    // offset of the closing 'c'
  };
  bool Validate();

  std::vector<std::uint8_t> m_Data;
  std::vector<std::uint32_t> m_Roots;
  std::vector<SBlock> m_Blocks;
};
