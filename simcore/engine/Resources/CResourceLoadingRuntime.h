#pragma once
// Least form of the resource loading runtime: no pack format is readable yet, so a pack
// loads only when an opener is installed (the pack subsystem installs its reader; tests
// install their own); without one every pack answers "not loaded" and the engine runs on
// the loose files of its mounted folders. The runtime keeps the packs that loaded, by file
// name, until they are freed. The callers' names, arguments and failure answers are the
// real runtime's; the resource loading subsystem replaces this header with the runtime
// and its two threads.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/basekit/logger/Logger.h"

// One loaded pack: its file name and whether it brought an animation streaming cache.
class CResourceDataPack {
 public:
  explicit CResourceDataPack(std::string file, bool streamingCache)
      : m_File(std::move(file)), m_StreamingCache(streamingCache) {}
  const std::string& GetFileName() const { return m_File; }
  bool HasStreamingCache() const { return m_StreamingCache; }

 private:
  std::string m_File;
  bool m_StreamingCache = false;
};

class CResourceLoadingRuntime {
 public:
  // Answer of LoadPack for a pack that could not be opened.
  static constexpr int kPackNotLoaded = -1;
  using PackLoadedFn = void (*)(CResourceDataPack* pack, void* user);
  // Opens a pack file for the runtime: negative when it cannot, else 0, with
  // `streamingCache` set when the pack brings an animation streaming cache.
  using PackOpener = int (*)(const char* file, int flags, bool& streamingCache);

  // A new runtime (texture streaming off with `noStreaming`); the caller owns it. Never null.
  static CResourceLoadingRuntime* Create(bool noStreaming) { return new CResourceLoadingRuntime(noStreaming); }
  // Null is ignored.
  static void Destroy(CResourceLoadingRuntime* runtime) { delete runtime; }
  // Installs the pack reader of every runtime (null: none, every pack "not loaded").
  static void SetPackOpener(PackOpener opener) { OpenerSlot().store(opener); }

  // Opens a pack file and reports the pack in `out[0]` (the rest cleared). Negative, with
  // `out` cleared, when it failed; a file already loaded answers its pack again.
  int LoadPack(const char* file, CResourceDataPack** out, int flags, PackLoadedFn callback) {
    if (out)
      for (int i = 0; i < 4; ++i) out[i] = nullptr;
    const std::string name = file ? file : "";
    CResourceDataPack* pack = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      pack = FindLocked(name.c_str());
      if (!pack) {
        PackOpener opener = OpenerSlot().load();
        bool streamingCache = false;
        if (!opener || name.empty() || opener(name.c_str(), flags, streamingCache) < 0) {
          SC_LOG_INFO("ResourceLoading: pack '{}' (flags {:#x}) not loaded", name, flags);
          return kPackNotLoaded;
        }
        m_Packs.push_back(std::make_unique<CResourceDataPack>(name, streamingCache));
        pack = m_Packs.back().get();
      }
    }
    if (out) out[0] = pack;
    // Outside the lock: the callback may ask the runtime again.
    if (callback) callback(pack, nullptr);
    return 0;
  }
  // Frees a pack given by object; null and unknown packs are ignored.
  void FreePack(CResourceDataPack* pack, int releaseData, int force) {
    static_cast<void>(releaseData);
    static_cast<void>(force);
    std::lock_guard<std::mutex> lock(m_Lock);
    std::erase_if(m_Packs, [pack](const std::unique_ptr<CResourceDataPack>& p) { return p.get() == pack; });
  }
  // The loaded pack of that file name; null when none.
  CResourceDataPack* FindPackByName(const char* name) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return FindLocked(name);
  }
  std::size_t GetLoadedPackCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Packs.size();
  }
  // Whether released resources stay loaded.
  void KeepResources(bool keep) { m_KeepResources = keep; }
  bool IsKeepingResources() const { return m_KeepResources; }
  // The start-up's resource load: nothing is waiting to stream yet; counted.
  void LoadResources() { ++m_LoadResourcesCalls; }
  int GetLoadResourcesCalls() const { return m_LoadResourcesCalls; }
  // Once per render frame; nothing streams yet, counted.
  void Update() { m_Updates.fetch_add(1, std::memory_order_relaxed); }
  std::uint64_t GetUpdates() const { return m_Updates.load(std::memory_order_relaxed); }

 private:
  explicit CResourceLoadingRuntime(bool noStreaming) : m_NoStreaming(noStreaming) {}
  static std::atomic<PackOpener>& OpenerSlot() {
    static std::atomic<PackOpener> opener{nullptr};
    return opener;
  }
  CResourceDataPack* FindLocked(const char* name) const {
    if (!name) return nullptr;
    for (const auto& pack : m_Packs)
      if (pack->GetFileName() == name) return pack.get();
    return nullptr;
  }

  mutable std::mutex m_Lock;
  std::vector<std::unique_ptr<CResourceDataPack>> m_Packs;
  bool m_NoStreaming = false;
  bool m_KeepResources = false;
  int m_LoadResourcesCalls = 0;
  std::atomic<std::uint64_t> m_Updates{0};
};

namespace res {

// The runtime the engine's subsystems load packs through (the game's); null when none.
inline std::atomic<CResourceLoadingRuntime*>& IResourceLoadingRuntimeSlot() {
  static std::atomic<CResourceLoadingRuntime*> runtime{nullptr};
  return runtime;
}
inline void SetIResourceLoadingRuntime(CResourceLoadingRuntime* runtime) { IResourceLoadingRuntimeSlot().store(runtime); }
inline CResourceLoadingRuntime* GetIResourceLoadingRuntime() { return IResourceLoadingRuntimeSlot().load(); }

}  // namespace res
