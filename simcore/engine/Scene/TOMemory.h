#pragma once
// TOMemory: the memory pools of the scene's tiny objects. Least form: the pools are a mark
// set by the start-up's last step and cleared by the teardown; the allocator comes with the
// scene subsystem.
#include <atomic>

namespace TOMemory {

inline std::atomic<bool>& PoolsMark() {
  static std::atomic<bool> s_Initialized{false};
  return s_Initialized;
}
// Makes the pools; a second call keeps them. Never fails.
inline void InitializePools() { PoolsMark().store(true); }
// Frees the pools; nothing when they were never made.
inline void DestroyPools() { PoolsMark().store(false); }
inline bool ArePoolsInitialized() { return PoolsMark().load(); }

}  // namespace TOMemory
