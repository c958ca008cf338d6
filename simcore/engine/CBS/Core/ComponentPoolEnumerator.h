#pragma once
// cbs::ComponentPoolEnumerator: a snapshot of the occupancy (or activity) of one system's
// chunks in one world, walked without locks. Objects come full chunks first, then partly
// used ones, each by ascending slot. Objects allocated after the snapshot are not visited;
// objects released after it still are (their stored handle reads 0).
#include <bit>
#include <cstdint>
#include <vector>

namespace cbs {

// 0 walks the active bits; any other value the allocated bits.
enum ComponentPoolEnumeratorMode : std::uint32_t { kEnumerateActive = 0, kEnumerateAllocated = 1 };

class ComponentPoolEnumerator {
 public:
  ComponentPoolEnumerator() = default;

  // The next object's address; null once the walk ends.
  void* Next() {
    while (m_Word == 0) {
      if (m_NextGroup >= m_Groups.size()) return nullptr;
      m_Word = m_Words[m_NextGroup];
      m_Pointer = m_Groups[m_NextGroup];
      ++m_NextGroup;
    }
    const int slot = std::countr_zero(m_Word);
    m_Word &= m_Word - 1;
    return m_Pointer + static_cast<std::size_t>(slot) * m_Stride;
  }
  bool IsEmpty() const { return m_Groups.empty(); }

 private:
  friend class ComponentsPool;

  std::vector<std::uint64_t> m_Words;
  std::vector<char*> m_Groups;  // first slot of each 64-slot group whose word is not 0
  std::uint64_t m_Word = 0;
  char* m_Pointer = nullptr;
  std::uint32_t m_Stride = 0;
  std::uint32_t m_NextGroup = 0;
};

}  // namespace cbs
