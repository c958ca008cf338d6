#pragma once
// Least form of the resource loading runtime: no pack format is readable yet, so every
// pack answers "not loaded" and the engine runs on the loose files of its mounted folders.
// The callers' names, arguments and failure answers are the real runtime's; the resource
// loading subsystem replaces this header with the runtime and its two threads.
#include <cstddef>
#include <cstdint>

#include "platform/basekit/logger/Logger.h"

class CResourceDataPack;

class CResourceLoadingRuntime {
 public:
  // Answer of LoadPack for a pack that could not be opened.
  static constexpr int kPackNotLoaded = -1;
  using PackLoadedFn = void (*)(CResourceDataPack* pack, void* user);

  // A new runtime (texture streaming off with `noStreaming`); the caller owns it. Never null.
  static CResourceLoadingRuntime* Create(bool noStreaming) { return new CResourceLoadingRuntime(noStreaming); }
  // Null is ignored.
  static void Destroy(CResourceLoadingRuntime* runtime) { delete runtime; }

  // Opens a pack file and reports up to four packs in `out`. Negative when it failed; here
  // always kPackNotLoaded, with `out` cleared.
  int LoadPack(const char* file, CResourceDataPack** out, int flags, PackLoadedFn callback) {
    static_cast<void>(callback);
    if (out)
      for (int i = 0; i < 4; ++i) out[i] = nullptr;
    SC_LOG_INFO("ResourceLoading: pack '{}' (flags {:#x}) not loaded", file ? file : "", flags);
    return kPackNotLoaded;
  }
  // Frees a pack given by object; null and unknown packs are ignored.
  void FreePack(CResourceDataPack* pack, int releaseData, int force) {
    static_cast<void>(pack);
    static_cast<void>(releaseData);
    static_cast<void>(force);
  }
  // The loaded pack of that file name; null when none.
  CResourceDataPack* FindPackByName(const char* name) const {
    static_cast<void>(name);
    return nullptr;
  }
  std::size_t GetLoadedPackCount() const { return 0; }
  // Whether released resources stay loaded.
  void KeepResources(bool keep) { m_KeepResources = keep; }
  bool IsKeepingResources() const { return m_KeepResources; }
  // Once per render frame; nothing streams yet.
  void Update() {}

 private:
  explicit CResourceLoadingRuntime(bool noStreaming) : m_NoStreaming(noStreaming) {}
  bool m_NoStreaming = false;
  bool m_KeepResources = false;
};
