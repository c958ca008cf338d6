#pragma once
// Anim::CAnimFileManager, least form: the process-wide keeper of animation sequence banks.
// Banks are registered by name (case-insensitive) and opened and closed with a count; a
// model keeps the container of the bank its mesh names for as long as its binding lives.
// Animation packs load through the engine's resource loading runtime while the manager is
// open for pack loading; a pack may bring a streaming cache, whose populating lists the
// pack reader adds. The bank file loader and the cache's streaming come with the animation
// runtime: the second (override) bank name is accepted and ignored. Thread-safe.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "simcore/engine/Animations/AnimBankContainer.h"

namespace Anim {

// An opened legacy bank: its container.
class CLegacySequenceBank {
 public:
  explicit CLegacySequenceBank(std::string name, std::unique_ptr<AnimBankContainer> container)
      : m_Name(std::move(name)), m_Container(std::move(container)) {}
  const std::string& GetName() const { return m_Name; }
  AnimBankContainer* GetBankContainer() const { return m_Container.get(); }
  int GetOpenCount() const { return m_OpenCount; }

 private:
  friend class CAnimFileManager;
  std::string m_Name;
  std::unique_ptr<AnimBankContainer> m_Container;
  int m_OpenCount = 0;
};

class CAnimFileManager {
 public:
  // What loading one animation pack gave.
  struct SAnimRpackResult {
    bool m_Loaded = false;
    bool m_HasStreamingCache = false;
  };

  static CAnimFileManager& Instance();
  static CAnimFileManager& GetInstance() { return Instance(); }

  // --- Start-up and tick
  // Starts the manager in `mode` (0 for the game); a second call keeps the first mode.
  void Initialize(int mode);
  bool IsInitialized() const;
  // The generator of values animations read (the AI's); not owned; null drops it.
  void RegisterValueGenerator(void* generator);
  void* GetValueGenerator() const;
  // Once per tick; counted (nothing streams yet).
  void Tick();
  std::uint64_t GetTicks() const;

  // --- Packs and the streaming cache
  // Prepares the manager's file access; a second call changes nothing.
  void InitializeFilesystem();
  bool IsFilesystemInitialized() const;
  // Brackets a run of LoadAnimRpack calls.
  void OpenForRpackLoading();
  void CloseForRpackLoading();
  // Loads "<name>_pc.rpack" (lower-cased, a full path) through the engine's resource
  // loading runtime. Not loaded (logged) outside Open/CloseForRpackLoading, for a null
  // name, or without a runtime.
  SAnimRpackResult LoadAnimRpack(const char* name);
  void SetStreamingCacheLimit(std::uint64_t bytes);
  std::uint64_t GetStreamingCacheLimit() const;
  // Reads the populating lists the loaded caches brought (see AddStreamingCachePopulatingList).
  void LoadStreamingCachePopulatingLists();
  // Registers a populating list by name (the pack reader's call); a second call keeps one.
  void AddStreamingCachePopulatingList(const char* name);
  // The id of a loaded list; -1 when none of that name is loaded.
  int MapStreamingCachePopulatingList(const char* name) const;
  // Populating with list `id`; false (nothing started) for an id that maps no list.
  bool StartPopulatingStreamingCache(int id);
  // Finishes the running population at once; nothing when none runs.
  void ForcePopulateStreamingCache();
  void StopPopulatingStreamingCache(int id);
  // The list being populated; -1 when none.
  int GetPopulatingList() const;
  // Lists populated to the end so far.
  int GetPopulatedCount() const;
  // Deletes every bank no model holds; open banks stay (logged) until closed, since their
  // models still read them.
  void DeleteAllBanks();
  // Nested keep-all-resources state: released animation data stays while the depth is
  // above 0. A pop at depth 0 is ignored (logged).
  void PushKeepAllResources();
  void PopKeepAllResources();
  int GetKeepAllResourcesDepth() const;

  // Makes a bank known under `name`, replacing one of the same name that is not open;
  // false (bank dropped, logged) when that one is open.
  bool RegisterSequenceBank(const std::string& name, std::unique_ptr<AnimBankContainer> container);
  // Forgets every bank that is not open.
  void ClearUnusedBanks();
  // Whether `name` names a known bank; false for null or empty.
  bool IsValidSequenceBank(const char* name) const;
  // Opens a known bank (one more user); null (logged) for an unknown name.
  CLegacySequenceBank* OpenSequenceBank_Legacy(const char* name, const char* second, bool async);
  // One user less of the bank holding `container`; false (logged) when no open bank holds it.
  bool CloseSequenceBank_Legacy(const AnimBankContainer* container);
  // Users of the bank named `name`; 0 when unknown.
  int GetOpenCount(const char* name) const;

 private:
  CLegacySequenceBank* Find(const char* name) const;

  mutable std::mutex m_Lock;
  std::vector<std::unique_ptr<CLegacySequenceBank>> m_Banks;
  bool m_Initialized = false;
  int m_Mode = 0;
  void* m_ValueGenerator = nullptr;
  std::uint64_t m_Ticks = 0;
  bool m_FilesystemReady = false;
  bool m_OpenForPacks = false;
  std::uint64_t m_StreamingCacheLimit = 0;
  std::vector<std::string> m_PendingLists;  // added by pack readers, not yet loaded
  std::vector<std::string> m_PopulatingLists;
  int m_Populating = -1;
  int m_Populated = 0;
  int m_KeepAllDepth = 0;
};

// Names who holds banks for the duration of a scope (diagnostics of the bank loader).
class CBankOwner {
 public:
  explicit CBankOwner(const char* name);
  ~CBankOwner();
  CBankOwner(const CBankOwner&) = delete;
  CBankOwner& operator=(const CBankOwner&) = delete;
  // The innermost owner of the calling thread; "" when none.
  static const char* GetCurrent();

 private:
  const char* m_Previous;
};

}  // namespace Anim
