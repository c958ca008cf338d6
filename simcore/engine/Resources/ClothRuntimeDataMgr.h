#pragma once
// cloth::ClothRuntimeDataMgr, least form: the process-wide keeper of the cloth data meshes
// share at run time. The start-up makes it; the cloth data itself comes with the resource
// subsystem. Header-only.
#include <atomic>

namespace cloth {

class ClothRuntimeDataMgr {
 public:
  // The manager; null before CreateClothRuntimeDataMgr and after DestroyClothRuntimeDataMgr.
  static ClothRuntimeDataMgr* Get() { return Slot().load(); }

 private:
  friend ClothRuntimeDataMgr* CreateClothRuntimeDataMgr();
  friend void DestroyClothRuntimeDataMgr();
  static std::atomic<ClothRuntimeDataMgr*>& Slot() {
    static std::atomic<ClothRuntimeDataMgr*> manager{nullptr};
    return manager;
  }
};

// Makes the manager; a second call keeps the first. Never null.
inline ClothRuntimeDataMgr* CreateClothRuntimeDataMgr() {
  if (ClothRuntimeDataMgr* existing = ClothRuntimeDataMgr::Slot().load()) return existing;
  auto* manager = new ClothRuntimeDataMgr();
  ClothRuntimeDataMgr::Slot().store(manager);
  return manager;
}

// Deletes the manager; nothing when none exists.
inline void DestroyClothRuntimeDataMgr() { delete ClothRuntimeDataMgr::Slot().exchange(nullptr); }

}  // namespace cloth
