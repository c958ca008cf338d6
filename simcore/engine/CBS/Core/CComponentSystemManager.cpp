#include "simcore/engine/CBS/Core/CComponentSystemManager.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"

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
  int priority = 0;
  TryGetPriority(name, priority);
  m_Entries.push_back(SEntry{system, name, priority, creator});
  return system;
}

void CComponentSystemManager::Unregister(Creator creator, CSystemBase* system) {
  if (system == nullptr) return;
  for (SEntry& e : m_Entries) {
    if (e.m_System != system) continue;
    if (e.m_Creator != creator) return;
    {
      std::lock_guard<sp_autocriticalsection> lock(m_Lock);
      for (std::vector<CallableEntry>* list : {&m_Callables, &m_CallableSystems}) {
        auto it = std::find_if(list->begin(), list->end(), [system](const CallableEntry& c) { return c.m_System == system; });
        if (it != list->end()) list->erase(it);
      }
      // Also from the pending lists: the system is about to be freed.
      for (std::vector<CallableEntry>* list : {&m_PendingCallables, &m_PendingCallableSystems})
        std::erase_if(*list, [system](const CallableEntry& c) { return c.m_System == system; });
    }
    // The registry owns its systems; the destructor also frees the call manager. Outside the
    // lock: that is the lock call-manager creation takes.
    delete system;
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

bool CComponentSystemManager::TryGetPriority(const char* name, int& out) const {
  if (name == nullptr) return false;
  for (const PriorityEntry& p : m_Priorities) {
    if (p.m_Name == name) {
      out = p.m_Priority;
      return true;
    }
  }
  return false;
}

int CComponentSystemManager::PriorityOf(const CSystemBase* system) const {
  for (const SEntry& e : m_Entries)
    if (e.m_System == system) return e.m_Priority;
  return 0;
}

void CComponentSystemManager::MarkSystemAsCallable(CSystemBase* system) {
  std::lock_guard<sp_autocriticalsection> lock(m_Lock);
  for (const CallableEntry& c : m_Callables)
    if (c.m_System == system) return;
  m_PendingCallables.push_back(CallableEntry{system, PriorityOf(system)});
  m_CallsDirty = true;
}

void CComponentSystemManager::MarkSystemAsCallableSystem(CSystemBase* system) {
  std::lock_guard<sp_autocriticalsection> lock(m_Lock);
  for (const CallableEntry& c : m_CallableSystems)
    if (c.m_System == system) return;
  m_PendingCallableSystems.push_back(CallableEntry{system, PriorityOf(system)});
  m_CallsDirty = true;
}

void CComponentSystemManager::OptimizeCalls() {
  std::lock_guard<sp_autocriticalsection> lock(m_Lock);
  m_Callables.insert(m_Callables.end(), m_PendingCallables.begin(), m_PendingCallables.end());
  m_PendingCallables.clear();
  m_CallableSystems.insert(m_CallableSystems.end(), m_PendingCallableSystems.begin(), m_PendingCallableSystems.end());
  m_PendingCallableSystems.clear();
  if (!m_Priorities.empty() && !m_Callables.empty()) {
    // Stable, so equal priorities keep the order in which systems were first marked.
    const auto higher = [](const CallableEntry& a, const CallableEntry& b) { return a.m_Priority > b.m_Priority; };
    std::stable_sort(m_Callables.begin(), m_Callables.end(), higher);
    std::stable_sort(m_CallableSystems.begin(), m_CallableSystems.end(), higher);
  }
  m_CallsDirty = false;
}

void CComponentSystemManager::CallHandlers(WorldIndex world, Call::TYPE kind, unsigned frame) {
  if (m_CallsDirty) OptimizeCalls();
  // Index loops: a handler may mark another system callable, which only touches the
  // pending lists, but never hold a reference across a call.
  for (std::size_t i = 0; i < m_Callables.size(); ++i) {
    CSystemBase* system = m_Callables[i].m_System;
    if (system != nullptr && system->CanInvokeFrame(frame)) system->CallHandlers(world, kind, false);
  }
  for (std::size_t i = 0; i < m_CallableSystems.size(); ++i) {
    CSystemBase* system = m_CallableSystems[i].m_System;
    if (system != nullptr && system->CanInvokeFrame(frame)) system->CallSystemHandlers(world, kind);
  }
}

void CComponentSystemManager::CallRegularHandlersForAll(WorldIndex world, Call::TYPE kind) {
  if (m_CallsDirty) OptimizeCalls();
  for (std::size_t i = 0; i < m_Callables.size(); ++i)
    if (CSystemBase* system = m_Callables[i].m_System) system->CallHandlers(world, kind, true);
}

bool CComponentSystemManager::SetFrameSettings(const char* name, unsigned short interval, unsigned short offset) {
  std::lock_guard<sp_autocriticalsection> lock(m_Lock);
  CSystemBase* system = Find(name);
  if (system == nullptr) return false;
  system->GetFrameDescriptor().m_FrameInterval = interval;
  system->GetFrameDescriptor().m_FrameOffset = offset;
  return interval != 0;
}

void CComponentSystemManager::SetFrameUpdates(const char* name, unsigned short updates) {
  std::lock_guard<sp_autocriticalsection> lock(m_Lock);
  CSystemBase* system = Find(name);
  if (system == nullptr) return;
  system->GetSystemCallManager().Debug_EnsureSingleSlotsCreated();
  system->GetFrameDescriptor().m_FrameUpdates = updates;
}

void CComponentSystemManager::GetFrameStats(CallManagerFrameStats& stats) const {
  for (const SEntry& e : m_Entries)
    if (e.m_System != nullptr && e.m_System->HasSystemCallManager())
      e.m_System->GetSystemCallManager().GetFrameStats(stats);
}

}  // namespace cbs
