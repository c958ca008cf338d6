#pragma once
// CMeshElement, least form: one node of a mesh as model objects see it: its entity type,
// its hierarchy element in the mesh's pool and its flags word. The flags are kept once per
// thread-context copy (logic for contexts 0 and 1, render for 2 and above); a write goes to
// the logic copy and queues the element for the next synchronisation point.
#include <cstdint>

#include "platform/basekit/thread/ThreadContextData.h"

class CHierarchyElement;

class CMeshElement {
 public:
  CMeshElement() = default;
  CMeshElement(const CMeshElement&) = delete;
  CMeshElement& operator=(const CMeshElement&) = delete;

  // Set once while the mesh builds its elements.
  void Setup(std::uint32_t type, CHierarchyElement* element, std::uint32_t flags) {
    m_Type = type;
    m_Element = element;
    m_Flags.GetForWrite() = flags;
    m_Flags.Copy();
  }
  // Entity type from the mesh file; 4 marks a bone.
  std::uint32_t GetType() const { return m_Type; }
  CHierarchyElement* GetHElement() const { return m_Element; }
  // The flags copy of the calling thread's context.
  std::uint32_t GetFlags() const { return m_Flags.Get(); }
  // Writes the logic copy; the render copy follows at the synchronisation point.
  void SetFlags(std::uint32_t flags) { m_Flags.GetForWrite() = flags; }
  const CThreadContextData<std::uint32_t, 1, 0, 0, 0>& GetFlagsData() const { return m_Flags; }

 private:
  std::uint32_t m_Type = 0;
  CHierarchyElement* m_Element = nullptr;
  CThreadContextData<std::uint32_t, 1, 0, 0, 0> m_Flags;
};
