#include "simcore/engine/CBS/Core/ComponentPoolEnumerator.h"

#include <cstring>

#include "simcore/engine/CBS/Core/Memory.h"

namespace cbs {

void ComponentPoolEnumerator::Reserve(std::uint32_t count) {
  if (count <= m_Capacity) return;
  auto* words = static_cast<std::uint64_t*>(
      memory::impl::Allocate(memory::kComponentEnumerators, std::uint64_t{count} * sizeof(std::uint64_t)));
  auto* groups =
      static_cast<char**>(memory::impl::Allocate(memory::kComponentEnumerators, std::uint64_t{count} * sizeof(char*)));
  if (m_Count != 0) {
    std::memcpy(words, m_Words, m_Count * sizeof(std::uint64_t));
    std::memcpy(groups, m_Groups, m_Count * sizeof(char*));
  }
  FreeArrays();
  m_Words = words;
  m_Groups = groups;
  m_Capacity = count;
}

void ComponentPoolEnumerator::FreeArrays() {
  if (m_Words != m_InlineWords && m_Words != nullptr) {
    memory::impl::Deallocate(memory::kComponentEnumerators, m_Words);
    memory::impl::Deallocate(memory::kComponentEnumerators, m_Groups);
  }
  m_Words = m_InlineWords;
  m_Groups = m_InlineGroups;
  m_Capacity = kInlineGroups;
}

void ComponentPoolEnumerator::MoveFrom(ComponentPoolEnumerator& other) {
  m_Word = other.m_Word;
  m_Pointer = other.m_Pointer;
  m_Stride = other.m_Stride;
  m_NextGroup = other.m_NextGroup;
  m_Count = other.m_Count;
  if (other.m_Words == other.m_InlineWords) {
    m_Words = m_InlineWords;
    m_Groups = m_InlineGroups;
    m_Capacity = kInlineGroups;
    std::memcpy(m_InlineWords, other.m_InlineWords, m_Count * sizeof(std::uint64_t));
    std::memcpy(m_InlineGroups, other.m_InlineGroups, m_Count * sizeof(char*));
  } else {
    m_Words = other.m_Words;
    m_Groups = other.m_Groups;
    m_Capacity = other.m_Capacity;
  }
  other.m_Words = other.m_InlineWords;
  other.m_Groups = other.m_InlineGroups;
  other.m_Capacity = kInlineGroups;
  other.m_Count = 0;
  other.m_NextGroup = 0;
  other.m_Word = 0;
}

}  // namespace cbs
