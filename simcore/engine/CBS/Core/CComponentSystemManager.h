#pragma once
// cbs::CComponentSystemManager: the registry of component systems by type name, and the
// per-frame dispatch over the systems that registered calls. Registry entries are kept in
// registration order and never removed (an unregistered entry keeps its name with a null
// system). Registration runs on the loading thread and takes no lock; the dispatch lists
// and frame settings are guarded by the registry lock.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/thread/SpinLock.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"

class IEngineConsole;
namespace fs {
class ifile;
}

namespace cbs {

struct CallManagerFrameStats;

class CComponentSystemManager {
 public:
  using Creator = CSystemBase* (*)();
  struct SEntry {
    CSystemBase* m_System;  // null once unregistered
    const char* m_Name;     // the caller's text, not copied
    int m_Priority;
    Creator m_Creator;  // null once unregistered
  };
  struct PriorityEntry {
    std::string m_Name;
    int m_Priority;
  };
  struct CallableEntry {
    CSystemBase* m_System;
    int m_Priority;
  };
  static constexpr unsigned kCallLocks = 64;

  // The process's manager, made on first use and never destroyed.
  static CComponentSystemManager& Get() {
    static CComponentSystemManager* s_Manager = new CComponentSystemManager();
    return *s_Manager;
  }

  // The system registered under `name` by the same creator (the creator is not called
  // again); otherwise the creator's new system, appended with the priority table's value.
  // Fatal for a null name or creator, a creator that returns null, or a name already taken
  // by another creator (its system serves another type); returns null if the fatal handler
  // returns. Null for a name whose system was unregistered.
  CSystemBase* Register(Creator creator, const char* name);
  // Clears the entry made by that creator for that system (name kept), drops the system
  // from the dispatch lists and destroys it; nothing when the system is not registered or was
  // registered by another creator (the system then stays alive).
  void Unregister(Creator creator, CSystemBase* system);
  // The system of the first entry with that name (case-sensitive); null when none is
  // registered or it was unregistered.
  CSystemBase* Find(const char* name) const;
  // True and the name under which `system` is registered; false (out untouched) if none.
  bool TryGetSystemName(const CSystemBase* system, const char*& out) const;
  // True and the first priority-table value for the name; false (out untouched) if none.
  bool TryGetPriority(const char* name, int& out) const;
  const std::vector<SEntry>& GetEntries() const { return m_Entries; }

  // Queue a system for the single-call / system-call lists (merged at the next dispatch).
  void MarkSystemAsCallable(CSystemBase* system);
  void MarkSystemAsCallableSystem(CSystemBase* system);
  // One kind in one world: the single calls of every callable system that runs in `frame`,
  // then each such callable system's system calls and system methods, in priority order.
  void CallHandlers(WorldIndex world, Call::TYPE kind, unsigned frame);
  // Every live single call of one kind in one world, ignoring frame settings and activity.
  void CallRegularHandlersForAll(WorldIndex world, Call::TYPE kind);
  // Frame skipping of the named system; false when there is none or `interval` is 0 (0 is
  // stored all the same).
  bool SetFrameSettings(const char* name, unsigned short interval, unsigned short offset);
  // Caps the named system's single calls per frame (0 = no cap); nothing for an unknown name.
  void SetFrameUpdates(const char* name, unsigned short updates);
  // Adds the call counts of every system with a call manager.
  void GetFrameStats(CallManagerFrameStats& stats) const;
  // Reads "CBSBaseObjectPriorityScript.scr" (a YAML map of registry name to priority; higher
  // runs earlier), appends its entries to the priority table and gives them to the
  // registered systems; the dispatch lists take the new order at their next merge. False,
  // changing nothing, when the script is missing or is not YAML. Takes no lock: load it
  // before the dispatch runs.
  bool LoadPriorityFromFile();
  // Writes the frame settings of every registered system and the call counts per kind to a
  // new "out/cbs-component-system-frame-settings" file; nothing when it cannot be opened.
  // Takes no lock: meant for a paused or idle moment.
  void DumpFrameSkipSettings() const;
  // The same tables written to `out`.
  void DumpFrameSkipSettings(fs::ifile& out) const;
  // Adds "CBS_DumpSystemFrameSkipSettings", "CBS_SetSystemFrameUpdates" and
  // "CBS_SetSystemFrameSettings" to the engine console (or to `console`); once, at the game's
  // console set-up.
  static void RegisterCommands();
  static void RegisterCommands(IEngineConsole& console);
  static void UnregisterCommands(IEngineConsole& console);

  sp_autocriticalsection& GetLock() { return m_Lock; }
  // Striped locks shared by every call manager; `index` is taken modulo 64.
  sp_autocriticalsection& GetCallLock(unsigned index) { return m_CallLocks[index & (kCallLocks - 1)]; }
  const std::vector<CallableEntry>& GetCallables() const { return m_Callables; }
  const std::vector<CallableEntry>& GetCallableSystems() const { return m_CallableSystems; }

 private:
  void OptimizeCalls();
  int PriorityOf(const CSystemBase* system) const;

  std::array<sp_autocriticalsection, kCallLocks> m_CallLocks;
  std::vector<SEntry> m_Entries;
  std::vector<PriorityEntry> m_Priorities;
  bool m_CallsDirty = false;
  std::vector<CallableEntry> m_PendingCallables;
  std::vector<CallableEntry> m_Callables;
  std::vector<CallableEntry> m_PendingCallableSystems;
  std::vector<CallableEntry> m_CallableSystems;
  mutable sp_autocriticalsection m_Lock;
};

}  // namespace cbs
