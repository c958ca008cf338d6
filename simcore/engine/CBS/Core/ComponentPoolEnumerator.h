#pragma once
// cbs::ComponentPoolEnumerator: a snapshot of the occupancy (or activity) of one system's
// chunks in one world, walked without locks. Objects come full chunks first, then partly
// used ones, each by ascending slot. Objects allocated after the snapshot are not visited;
// objects released after it still are (their stored handle reads 0).
// The mask words and group addresses live inside the enumerator up to 16 groups (a typical
// segment), past that in the entity system's "Component Enumerators" memory.
#include <bit>
#include <cstdint>

namespace cbs {

// 0 walks the active bits; any other value the allocated bits.
enum ComponentPoolEnumeratorMode : std::uint32_t { kEnumerateActive = 0, kEnumerateAllocated = 1 };

class ComponentPoolEnumerator {
 public:
  static constexpr std::uint32_t kInlineGroups = 16;

  ComponentPoolEnumerator() = default;
  ~ComponentPoolEnumerator() { FreeArrays(); }
  ComponentPoolEnumerator(ComponentPoolEnumerator&& other) noexcept { MoveFrom(other); }
  ComponentPoolEnumerator& operator=(ComponentPoolEnumerator&& other) noexcept {
    if (this != &other) {
      FreeArrays();
      MoveFrom(other);
    }
    return *this;
  }
  ComponentPoolEnumerator(const ComponentPoolEnumerator&) = delete;
  ComponentPoolEnumerator& operator=(const ComponentPoolEnumerator&) = delete;

  // The next object's address; null once the walk ends.
  void* Next() {
    while (m_Word == 0) {
      if (m_NextGroup >= m_Count) return nullptr;
      m_Word = m_Words[m_NextGroup];
      m_Pointer = m_Groups[m_NextGroup];
      ++m_NextGroup;
    }
    const int slot = std::countr_zero(m_Word);
    m_Word &= m_Word - 1;
    return m_Pointer + static_cast<std::size_t>(slot) * m_Stride;
  }

  // Calls f(address) for every object not yet yielded by Next, in the same order. The tight
  // form of the walk used by the per-frame dispatch.
  template <class F>
  void ForEach(F&& f) {
    const std::size_t stride = m_Stride;
    for (std::uint64_t word = m_Word; word != 0; word &= word - 1)
      f(m_Pointer + static_cast<std::size_t>(std::countr_zero(word)) * stride);
    m_Word = 0;
    for (std::uint32_t g = m_NextGroup; g < m_Count; ++g) {
      char* const base = m_Groups[g];
      for (std::uint64_t word = m_Words[g]; word != 0; word &= word - 1)
        f(base + static_cast<std::size_t>(std::countr_zero(word)) * stride);
    }
    m_NextGroup = m_Count;
  }

  bool IsEmpty() const { return m_Count == 0; }
  // Groups (64-slot mask words that were not 0) in the snapshot.
  std::uint32_t GetGroupCount() const { return m_Count; }
  // True once the arrays outgrew the inline room and live in entity-system memory.
  bool UsesCategoryMemory() const { return m_Words != m_InlineWords && m_Words != nullptr; }

 private:
  friend class ComponentsPool;

  // Room for `count` groups; fatal (through entity-system memory) when it cannot be had.
  void Reserve(std::uint32_t count);
  void Append(std::uint64_t word, char* group) {
    if (m_Count == m_Capacity) Reserve(m_Capacity * 2);
    m_Words[m_Count] = word;
    m_Groups[m_Count] = group;
    ++m_Count;
  }
  void FreeArrays();
  void MoveFrom(ComponentPoolEnumerator& other);

  std::uint64_t* m_Words = m_InlineWords;
  char** m_Groups = m_InlineGroups;  // first slot of each 64-slot group whose word is not 0
  std::uint64_t m_Word = 0;
  char* m_Pointer = nullptr;
  std::uint32_t m_Stride = 0;
  std::uint32_t m_NextGroup = 0;
  std::uint32_t m_Count = 0;
  std::uint32_t m_Capacity = kInlineGroups;
  std::uint64_t m_InlineWords[kInlineGroups];
  char* m_InlineGroups[kInlineGroups];
};

}  // namespace cbs
