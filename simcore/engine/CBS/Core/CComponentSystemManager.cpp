#include "simcore/engine/CBS/Core/CComponentSystemManager.h"

#include <cstring>

#include "platform/basekit/logger/Logger.h"

namespace cbs {

CSystemBase* CComponentSystemManager::Register(Creator creator, const char* name) {
  if (name == nullptr || creator == nullptr) {
    SC_LOG_FATAL("CComponentSystemManager: register of '{}' without {}", name ? name : "",
                 name ? "creator" : "name");
    return nullptr;
  }
  for (const SEntry& e : m_Entries) {
    if (std::strcmp(e.m_Name, name) != 0) continue;
    // Handing out the first type's system to a second type would let it create objects
    // of the wrong size and class.
    if (e.m_Creator != nullptr && e.m_Creator != creator) {
      SC_LOG_FATAL("CComponentSystemManager: system name '{}' is already registered by another type", name);
      return nullptr;
    }
    return e.m_System;
  }
  CSystemBase* system = creator();
  if (system == nullptr) {
    SC_LOG_FATAL("CComponentSystemManager: creator of system '{}' returned null", name);
    return nullptr;
  }
  m_Entries.push_back(SEntry{system, name, 0, creator});
  return system;
}

void CComponentSystemManager::Unregister(Creator creator, CSystemBase* system) {
  if (system == nullptr) return;
  for (SEntry& e : m_Entries) {
    if (e.m_System != system) continue;
    if (e.m_Creator != creator) return;
    e.m_System = nullptr;
    e.m_Creator = nullptr;
    return;
  }
}

CSystemBase* CComponentSystemManager::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const SEntry& e : m_Entries)
    if (std::strcmp(e.m_Name, name) == 0) return e.m_System;
  return nullptr;
}

bool CComponentSystemManager::TryGetSystemName(const CSystemBase* system, const char*& out) const {
  if (system == nullptr) return false;
  for (const SEntry& e : m_Entries) {
    if (e.m_System == system) {
      out = e.m_Name;
      return true;
    }
  }
  return false;
}

}  // namespace cbs
