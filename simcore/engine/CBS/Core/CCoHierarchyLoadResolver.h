#pragma once
// CCoHierarchyLoadResolver: while a level file loads, remembers which entity's root hierarchy
// is to hang below which parent entity (named by its UUID), and makes the attachments once
// every entity exists. Owned by the level loader for the duration of one load.
#include <cstdint>
#include <map>

#include "simcore/engine/CBS/Core/CPointer.h"

class CoHierarchy;

class CCoHierarchyLoadResolver {
 public:
  // Child hierarchy -> UUID of the entity it is to be attached to; a later entry for the same
  // child replaces the earlier one. A UUID of 0 is ignored.
  void Add(cbs::CPointer<CoHierarchy> child, std::uint64_t parentUuid);
  // Attaches every child that still lives to its parent entity's root hierarchy, keeping the
  // loaded world matrix, in ascending handle order. False when any entry could not be
  // resolved (child gone, no such entity, or no hierarchy root); the others still attach.
  // True for an empty resolver. The entries stay.
  bool Resolve(cbs::WorldIndex world) const;
  std::size_t GetCount() const { return m_Entries.size(); }
  void Clear() { m_Entries.clear(); }

 private:
  std::map<std::uint64_t, std::uint64_t> m_Entries;  // child handle -> parent entity UUID
};

extern "C" {
// A new, empty resolver; null when out of memory.
CCoHierarchyLoadResolver* CreateCoHierarchyLoadResolver();
// Clears and frees the resolver; nothing for null.
void DestroyCoHierarchyLoadResolver(CCoHierarchyLoadResolver* resolver);
}
