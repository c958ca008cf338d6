#pragma once
// cbs::CComponentSystemManager: the registry of component systems by type name. Entries are
// kept in registration order and never removed (an unregistered entry keeps its name with a
// null system). Registration runs on the loading thread, so the registry takes no lock.
#include <cstdint>
#include <vector>

#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace cbs {

class CComponentSystemManager {
 public:
  using Creator = CSystemBase* (*)();
  struct SEntry {
    CSystemBase* m_System;  // null once unregistered
    const char* m_Name;     // the caller's text, not copied
    int m_Priority;
    Creator m_Creator;  // null once unregistered
  };

  // The process's manager, made on first use and never destroyed.
  static CComponentSystemManager& Get() {
    static CComponentSystemManager* s_Manager = new CComponentSystemManager();
    return *s_Manager;
  }

  // The system registered under `name` by the same creator (the creator is not called
  // again); otherwise the creator's new system, appended. Fatal for a null name or creator,
  // a creator that returns null, or a name already taken by another creator (its system
  // serves another type); returns null if the fatal handler returns. Null for a name whose
  // system was unregistered.
  CSystemBase* Register(Creator creator, const char* name);
  // Clears the entry made by that creator for that system (name kept); nothing when the
  // system is not registered or was registered by another creator. The caller frees it.
  void Unregister(Creator creator, CSystemBase* system);
  // The system of the first entry with that name (case-sensitive); null when none is
  // registered or it was unregistered.
  CSystemBase* Find(const char* name) const;
  // True and the name under which `system` is registered; false (out untouched) if none.
  bool TryGetSystemName(const CSystemBase* system, const char*& out) const;
  const std::vector<SEntry>& GetEntries() const { return m_Entries; }

 private:
  std::vector<SEntry> m_Entries;
};

}  // namespace cbs
