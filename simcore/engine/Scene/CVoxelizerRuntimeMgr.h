#pragma once
// CVoxelizerRuntimeMgr, least form: the single voxelizer manager the engine start-up makes
// and every frame hands to the renderer. No level registers voxelizer data yet, so a reload
// only counts its requests. Header-only: the scene-object folder has no compiled sources.
#include <atomic>
#include <cstdint>

class CVoxelizerRuntimeMgr {
 public:
  // Makes the manager when missing and answers it (the existing one otherwise).
  static CVoxelizerRuntimeMgr* Create() {
    if (!Slot()) Slot() = new CVoxelizerRuntimeMgr();
    return Slot();
  }
  // Destroys it; nothing when missing.
  static void Destroy() {
    delete Slot();
    Slot() = nullptr;
  }
  // The manager, or null before Create.
  static CVoxelizerRuntimeMgr* Get() { return Slot(); }

  // Marks the voxelizer data of `level` (every registered level for null) for rebuilding.
  void Reload(const void* level) {
    static_cast<void>(level);
    m_Reloads.fetch_add(1);
  }
  std::uint32_t GetReloadCount() const { return m_Reloads.load(); }

 private:
  static CVoxelizerRuntimeMgr*& Slot() {
    static CVoxelizerRuntimeMgr* instance = nullptr;
    return instance;
  }
  std::atomic<std::uint32_t> m_Reloads{0};
};
