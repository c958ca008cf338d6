#pragma once
// cbs::CComponentSystemManager: the registry of component systems by type name. Least form
// until the entity-component core is built (no priorities configured: every system gets 0).
#include <cstring>
#include <vector>

#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace cbs {

class CComponentSystemManager {
 public:
  using Creator = CSystemBase* (*)();
  struct SEntry {
    CSystemBase* m_System;
    const char* m_Name;
    int m_Priority;
    Creator m_Creator;
  };

  // The process's manager, made on first use and never destroyed.
  static CComponentSystemManager& Get() {
    static CComponentSystemManager* s_Manager = new CComponentSystemManager();
    return *s_Manager;
  }

  // The system registered under `name`; otherwise the creator's new system, appended. A
  // second registration of a name never calls its creator. Null when the creator fails
  // (nothing is appended then).
  CSystemBase* Register(Creator creator, const char* name) {
    if (CSystemBase* found = Find(name)) return found;
    CSystemBase* system = creator ? creator() : nullptr;
    if (system == nullptr) return nullptr;
    m_Entries.push_back(SEntry{system, name, 0, creator});
    return system;
  }
  // Removes the entry made by that creator for that system; nothing when there is none.
  void Unregister(Creator creator, CSystemBase* system) {
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
      if (it->m_Creator == creator && it->m_System == system) {
        m_Entries.erase(it);
        return;
      }
    }
  }
  // The system of that name; null when none is registered.
  CSystemBase* Find(const char* name) const {
    if (name == nullptr) return nullptr;
    for (const SEntry& e : m_Entries)
      if (std::strcmp(e.m_Name, name) == 0) return e.m_System;
    return nullptr;
  }
  const std::vector<SEntry>& GetEntries() const { return m_Entries; }

 private:
  std::vector<SEntry> m_Entries;
};

}  // namespace cbs
