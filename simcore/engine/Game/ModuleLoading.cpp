// Loading a game module (one level file): path resolution, the load thread, the weighted
// load progress, world indices and the wait for pending speech content.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Assert.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ControlThread.h"
#include "platform/basekit/thread/SpThread.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "platform/win32/Handle.h"
#include "platform/win32/Window.h"
#include "simcore/engine/Audio/HighLevel/EventSystem.h"
#include "simcore/engine/CBS/Core/CCoHierarchyLoadResolver.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/ChunkFile.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IProgressIndicator.h"
#include "simcore/engine/Game/MountHelper.h"
#include "simcore/engine/Game/SLoadModuleData.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

namespace {

// Guards the engine-wide hierarchy load resolver slot while a module's chunks load.
std::mutex g_ModuleResolverLock;

constexpr std::size_t kModulePathCapacity = 255;
constexpr std::size_t kLoadThreadStack = 0x90000;
constexpr int kLevelChunkId = 0;
constexpr int kLevelEngineKind = 0x1000;
constexpr int kChunkHeaderBytes = 6;
constexpr long long kAudioPayloadWaitUs = 15'000'000;
constexpr const char* kDevtoolsPayload = "devtools_payload";
constexpr std::uint32_t kSpeechRetryMs = 500;
constexpr std::uint32_t kSpeechOddStateRetryMs = 50;

// The one load progress record; only one module loads at a time.
struct SLoadProgress {
  CGSObject* m_Owner = nullptr;
  std::int32_t m_FileLength = 0;
  float m_LastReported = 0.f;
  float m_FileFraction = 0.f;
  float m_ObjectsFraction = 0.f;
  float m_ScriptFraction = 0.f;
  fs::file* m_File = nullptr;
  bool m_Reading = false;
};

std::mutex g_LoadProgressLock;
SLoadProgress* g_LoadProgress = nullptr;
std::atomic<int> g_PendingWorldIndex{-1};
float g_LoadObjectsWeight = 0.2f;
float g_LoadScriptWeight = 0.3f;

float LoadProgressValue(SLoadProgress& p) {
  if (p.m_Reading && p.m_File && p.m_FileLength > 0)
    p.m_FileFraction = static_cast<float>(p.m_File->tell()) / static_cast<float>(p.m_FileLength);
  return g_LoadObjectsWeight * p.m_ObjectsFraction + g_LoadScriptWeight * p.m_ScriptFraction +
         (1.f - g_LoadObjectsWeight - g_LoadScriptWeight) * p.m_FileFraction;
}

void LoadProgressReport(SLoadProgress& p) {
  const float value = LoadProgressValue(p);
  if ((value - p.m_LastReported) * static_cast<float>(p.m_FileLength) > 0.01f || value == 0.f) {
    const float clamped = std::min(value, 1.f);
    if (p.m_Owner && p.m_Owner->ToIGSObject()) p.m_Owner->ToIGSObject()->OnLoadingProgress(clamped);
    p.m_LastReported = clamped;
  }
}

// Waits for the thread without limit and closes its handle; nothing once closed.
void LoadJoinThread(sp_thread& thread) {
  if (!thread.m_hThread) return;
  WaitForSingleObject(thread.m_hThread, INFINITE);
  CloseHandle(thread.m_hThread);
  thread.m_hThread = nullptr;
}

// Groups 2 and up that load threads hold; group 1 is every other thread's.
std::atomic<std::uint32_t> g_LoadGroupsTaken{0};

// The load thread's own thread group: what it marks changed waits there for the load's own
// synchronisation pass, away from the frames the host thread runs meanwhile. With every
// group taken the thread stays in its group and the frames synchronise its marks.
class LoadThreadGroup {
 public:
  LoadThreadGroup() : m_Previous(CThreadContextManager::GetThreadGroup()) {
    for (std::uint32_t group = 2; group <= CThreadContextManager::kMaxGroups; ++group) {
      const std::uint32_t bit = 1u << group;
      if (!(g_LoadGroupsTaken.fetch_or(bit, std::memory_order_acq_rel) & bit)) {
        m_Group = group;
        CThreadContextManager::SetThreadGroup(group);
        return;
      }
    }
    SC_LOG_WARNING("Game: no free thread group for the load thread; it shares group {}", m_Previous);
  }
  ~LoadThreadGroup() { Destroy(); }
  LoadThreadGroup(const LoadThreadGroup&) = delete;
  LoadThreadGroup& operator=(const LoadThreadGroup&) = delete;

  // One synchronisation pass of the group (only this thread writes in it): its
  // double-buffered nodes, then its hierarchy-element pools.
  void Synchronize() {
    if (!m_Group) return;
    g_ThreadContextManager.SynchronizeGroup(m_Group);
    if (g_pHierarchyElementSynchronizer) g_pHierarchyElementSynchronizer->SynchronizeGroup(m_Group);
  }
  // Leaves the group, handing anything still marked to the frames' group first.
  void Destroy() {
    if (!m_Group) return;
    Synchronize();
    CThreadContextManager::SetThreadGroup(m_Previous);
    g_LoadGroupsTaken.fetch_and(~(1u << m_Group), std::memory_order_acq_rel);
    m_Group = 0;
  }
  std::uint32_t GetGroup() const { return m_Group; }

 private:
  std::uint32_t m_Previous;
  std::uint32_t m_Group = 0;
};

void LoadAddObjectsFraction(SLoadProgress& p, float amount, bool evaluate) {
  std::lock_guard<std::mutex> lock(g_LoadProgressLock);
  p.m_ObjectsFraction = std::clamp(p.m_ObjectsFraction + amount, 0.f, 1.f);
  if (evaluate) LoadProgressReport(p);
}

// The module's objects get OnCreate, all of them, then OnPostCreate; each call is a share
// 1/(2n+1) of the objects part of the progress, and the end makes it whole. An object
// destroyed while it waited gets nothing.
void LoadCreateObjects(CLevel& level, CGSObject* owner, SLoadProgress& record) {
  const std::vector<CGSObject*> loaded = level.TakePendingCreations(0);
  const std::size_t n = loaded.size();
  const float share = 1.f / static_cast<float>(2 * n + 1);
  const std::size_t every = std::max<std::size_t>(1, n / 5);
  for (std::size_t i = 0; i < n; ++i) {
    if (!loaded[i]->IsDestroyingOrDestroyed()) loaded[i]->CallOnCreate(owner);
    LoadAddObjectsFraction(record, share, (i + 1) % every == 0);
  }
  for (CGSObject* object : loaded) {
    if (!object->IsDestroyingOrDestroyed()) object->CallOnPostCreate();
    LoadAddObjectsFraction(record, share, false);
  }
  LoadAddObjectsFraction(record, 1.f, false);
}

std::string LoadBaseName(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  return base;
}

std::atomic<CGame::SleepFunction> g_InstallSleep{nullptr};

}  // namespace

void CGame::InstallSleep(std::uint32_t milliseconds) {
  if (CGame::SleepFunction sleep = g_InstallSleep.load())
    sleep(milliseconds);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// --- Section: paths and weights

bool CGame::ResolveModulePath(const char* name, bool editor, std::string& out) {
  out.clear();
  std::string path = name ? name : "";
  if (!editor) {
    // The extension is what follows the last '.' of the file name, never a '.' in a folder.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      path.replace(dot, std::string::npos, ".exp");
    else
      path += ".exp";
  }
  if (path.size() >= kModulePathCapacity) {
    SC_LOG_ERROR("Game: module name '{:.64}...' is {} characters; at most {} fit; not loaded", path, path.size(),
                 kModulePathCapacity - 1);
    return false;
  }
  out = path;
  return true;
}

void CGame::SetLoadingPercentage(float objectsWeight, float scriptWeight) {
  std::lock_guard<std::mutex> lock(g_LoadProgressLock);
  g_LoadObjectsWeight = objectsWeight;
  g_LoadScriptWeight = scriptWeight;
}

float CGame::GetLoadProgress() {
  std::lock_guard<std::mutex> lock(g_LoadProgressLock);
  return g_LoadProgress ? LoadProgressValue(*g_LoadProgress) : 0.f;
}

void CGame::AddScriptLoadProgress(float amount) {
  std::lock_guard<std::mutex> lock(g_LoadProgressLock);
  if (!g_LoadProgress) return;
  g_LoadProgress->m_ScriptFraction = std::clamp(g_LoadProgress->m_ScriptFraction + amount, 0.f, 1.f);
  LoadProgressReport(*g_LoadProgress);
}

// --- Section: world indices

int CGame::AssignWorldIndex(CLevel* level, int currentIndex) {
  const int pending = g_PendingWorldIndex.exchange(-1);
  if (pending >= 0 && pending < 64) {
    m_LevelsByWorld[pending] = level;
    return pending;
  }
  if (m_RunMode == kRunModeEditor) return -1;
  if (currentIndex >= 0 && currentIndex < 64) return currentIndex;
  for (int i = 0; i < 64; ++i) {
    if (!m_LevelsByWorld[i]) {
      m_LevelsByWorld[i] = level;
      return i;
    }
  }
  return -1;
}

CLevel* CGame::GetLevelByWorldIndex(int index) const {
  return index >= 0 && index < 64 ? m_LevelsByWorld[index] : nullptr;
}

// --- Section: the level chunk

bool CGame::LoadChunk(fs::ifile& file, std::uint16_t chunkId, int size) {
  if (chunkId != kLevelChunkId) return false;
  if (m_ModuleLevel) {
    SC_LOG_WARNING("Game: module '{}' holds a second level chunk; skipped", m_ModulePath);
    return false;
  }
  // The stored-object loader reads a class-name chunk header first: a chunk with no room for
  // one would have it read the next chunk as the level's.
  if (size < kChunkHeaderBytes) {
    SC_LOG_ERROR("Game: module '{}': level chunk of {} bytes holds no level record; no level made", m_ModulePath,
                 size);
    return false;
  }
  if (!g_pFactoryBind) {
    SC_LOG_ERROR("Game: module '{}': no class factory to make the level; no level made", m_ModulePath);
    return false;
  }
  CGSObject* made = ChunkLoadGSObject(file, size, kLevelEngineKind, this, nullptr);
  CLevel* level = dynamic_cast<CLevel*>(made);
  if (!level) {
    if (made) g_pFactoryBind->DestroyObject(made);
    SC_LOG_ERROR("Game: module '{}': the level record made no level", m_ModulePath);
    return true;
  }
  m_OwnedLevels.push_back(level);
  level->SetWorldIndex(AssignWorldIndex(level, level->GetWorldIndex()));
  m_ModuleLevel = level;
  return true;
}

void CGame::ReleaseOwnedLevels() {
  for (CLevel* level : m_OwnedLevels) {
    RemoveLevel(level);
    for (CLevel*& slot : m_LevelsByWorld)
      if (slot == level) slot = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(m_FrameLock);
      for (CLevel*& background : m_BackgroundLevels)
        if (background == level) background = nullptr;
    }
    // Levels come from the factory, which frees them at its next deletion pass.
    SC_ASSERT(g_pFactoryBind != nullptr);
    if (g_pFactoryBind) {
      g_pFactoryBind->DestroyLevelObjects(level);
      g_pFactoryBind->DestroyObject(level);
    }
  }
  m_OwnedLevels.clear();
}

// --- Section: audio payloads

bool CGame::WaitForAudioPayload(const char* name) {
  if (!g_pAudioEventSystem || !name) return false;
  const long long start = QueryTimeUs();
  for (;;) {
    int state = 0;
    const int code = g_pAudioEventSystem->GetPayloadDataState(name, 3, state);
    if (code == 1 || code == 19 || state == 7 || state == 3) return true;
    if (QueryTimeUs() - start > kAudioPayloadWaitUs) {
      SC_LOG_WARNING("Game: audio payload '{}' not ready after 15 s (code {}, state {}); not waited for", name, code,
                     state);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// --- Section: the load

CLevel* CGame::LoadGameModuleInternal(const char* name, int worldIndex, CGSObject* owner,
                                      IProgressIndicator* progress) {
  m_CurrentLevel = nullptr;
  m_LoadingModule = true;
  m_ModulePath.clear();
  const bool editor = m_RunMode == kRunModeEditor;
  auto finishFailed = [this]() -> CLevel* {
    m_LoadingModule = false;
    m_ModulePath.clear();
    return nullptr;
  };
  std::string path;
  if (!ResolveModulePath(name, editor, path)) return finishFailed();

  CLevel* level = nullptr;
  if (fs::exists(path)) {
    m_ModulePath = path;
    fs::file file;
    if (!file.open(path, fs::file::MODE_READ)) {
      SC_LOG_ERROR("Game: module '{}' cannot be opened", path);
      return finishFailed();
    }
    file.seek(0, SEEK_END);
    const std::int64_t length = file.tell();
    file.seek(0, SEEK_SET);
    SLoadProgress record;
    record.m_Owner = owner;
    record.m_FileLength = static_cast<std::int32_t>(std::min<std::int64_t>(length, INT32_MAX));
    record.m_File = &file;
    record.m_Reading = true;
    {
      std::lock_guard<std::mutex> lock(g_LoadProgressLock);
      g_LoadProgress = &record;
      LoadProgressReport(record);
    }
    auto dropRecord = []() {
      std::lock_guard<std::mutex> lock(g_LoadProgressLock);
      g_LoadProgress = nullptr;
    };
    if (progress) progress->SetStatusText("Loading map file...");

    const std::size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (!editor && strcasecmp(ext.c_str(), "exp") != 0) {
      SC_LOG_ERROR("Game: module '{}' is no level file (extension '{}'); not loaded", path, ext);
      dropRecord();
      return finishFailed();
    }
    if (length >= 2) {
      unsigned char head[2] = {0, 0};
      if (file.read(head, 2) != 2 || (head[0] | (head[1] << 8)) != 0) {
        SC_LOG_ERROR("Game: module '{}' does not start with a level chunk; not loaded", path);
        dropRecord();
        return finishFailed();
      }
      file.seek(0, SEEK_SET);
    }

    g_PendingWorldIndex.store(worldIndex);
    m_ModuleLevel = nullptr;
    // Entities loaded from the module record their parents here; the attachments are made
    // once every entity of the module exists. The slot is engine-wide: one module's chunks
    // fill it at a time.
    CCoHierarchyLoadResolver* resolver = CreateCoHierarchyLoadResolver();
    std::unique_lock<std::mutex> resolverLock(g_ModuleResolverLock);
    cbs::CEntity::SetCoHierarchyLoadResolver(resolver);
    while (file.tell() + kChunkHeaderBytes <= length) {
      std::uint16_t id = 0xFFFF;
      const std::uint32_t size = ChunkLoadHeader(file, &id);
      {
        std::lock_guard<std::mutex> lock(g_LoadProgressLock);
        LoadProgressReport(record);
      }
      // A chunk claiming more than the file holds comes back cut to the file's end (logged).
      const std::int64_t dataAt = file.tell();
      if (!LoadChunk(file, id, static_cast<int>(size)))
        SC_LOG_WARNING("Game: module '{}': chunk {} skipped", path, id);
      // The next chunk starts where this one's size says, whatever its loader read.
      if (!file.seek(dataAt + static_cast<std::int64_t>(size), SEEK_SET)) break;
    }
    cbs::CEntity::SetCoHierarchyLoadResolver(nullptr);
    resolverLock.unlock();
    level = m_ModuleLevel;
    m_ModuleLevel = nullptr;
    g_PendingWorldIndex.store(-1);
    record.m_Reading = false;
    record.m_FileFraction = 1.f;
    file.close();
    record.m_File = nullptr;
    m_ModulePath.clear();
    // An attachment that cannot be made (parent missing) leaves the child where it loaded.
    if (level && resolver) resolver->Resolve(level->GetWorldIndex());
    DestroyCoHierarchyLoadResolver(resolver);
    if (level) level->AdvanceTime(m_DefaultModuleStartTime);
    // Cleared before the objects are created: objects they make in turn are no longer part
    // of the module, and go to the list the frames drain instead of the one drained here.
    m_LoadingModule = false;
    if (level) {
      if (progress) progress->SetStatusText("Creating objects...");
      // Resources released while the objects are created stay for the objects that follow.
      const std::int32_t keep = KeepResources(1);
      LoadCreateObjects(*level, owner, record);
      KeepResources(keep);
      level->SpawnRootEntities();
      AddLevel(level);
      if (level->IsMainLevel() && !m_PendingSpeech.empty()) WaitForPendingSpeech();
      level->SetLoaded();
    }
    {
      std::lock_guard<std::mutex> lock(g_LoadProgressLock);
      LoadProgressReport(record);
      g_LoadProgress = nullptr;
    }
  }
  m_LoadingModule = false;
  m_CurrentLevel = level;
  if (level) SC_LOG_INFO("Game: module '{}' loaded", path);
  m_ResetGameTimer = true;
  SetLastTickTime(0);
  return level;
}

int CGame::RunLoadThread(SLoadModuleData* data) {
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  CJobManager* jobs = CJobManager::Get();
  const bool registered = jobs && jobs->RegisterThread();
  LoadThreadGroup group;
  CGame* game = data->m_Game;
  game->m_LoadThreadId.store(sp_thread::current_thread_id());
  {
    // Main-thread-only work of the load (object creation, spawning) runs here meanwhile.
    sp_control_thread_setter control(sp_thread::current_thread_id());
    data->m_Result = game->LoadGameModuleInternal(data->m_ModuleName.c_str(), -1, data->m_Owner, data->m_Progress);
    // What the load wrote into double-buffered state reaches the render copies before the
    // level is handed over.
    group.Synchronize();
  }
  group.Destroy();
  data->m_Finished.store(true, std::memory_order_release);
  if (registered) jobs->UnregisterThread();
  g_ThreadContextManager.SetThreadContext(savedContext);
  game->m_LoadsRunning.fetch_sub(1, std::memory_order_release);
  return 0;
}

bool CGame::StartLoadThread(SLoadModuleData* data) {
  data->m_Game->m_LoadsRunning.fetch_add(1, std::memory_order_acq_rel);
  data->m_Thread.set_thread_name("Load Level Thread");
  if (!data->m_Thread.run_thread(&CGame::RunLoadThread, kLoadThreadStack, data)) {
    data->m_Game->m_LoadsRunning.fetch_sub(1, std::memory_order_acq_rel);
    SC_LOG_ERROR("Game: the load thread for '{}' could not start; not loaded", data->m_ModuleName);
    return false;
  }
  return true;
}

CLevel* CGame::LoadGameModule(const char* name, CGSObject* owner, IProgressIndicator* progress) {
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  if (m_RunMode == kRunModeEditor) {
    CLevel* level = LoadGameModuleInternal(name, -1, owner, progress);
    g_ThreadContextManager.SetThreadContext(savedContext);
    return level;
  }
  SLoadModuleData data;
  data.m_Game = this;
  data.m_ModuleName = name ? name : "";
  data.m_Owner = owner;
  data.m_Progress = progress;
  CLevel* result = nullptr;
  if (StartLoadThread(&data)) {
    while (!data.m_Finished.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    LoadJoinThread(data.m_Thread);
    result = data.m_Result;
  }
  m_LoadThreadId.store(0);
  if (HWND window = gamewindow::FindGameWindow(this)) SetForegroundWindow(window);
  g_ThreadContextManager.SetThreadContext(savedContext);
  return result;
}

SLoadModuleData* CGame::LoadModuleBegin(const char* name, CGSObject* owner, IProgressIndicator* progress) {
  SLoadModuleData* data = new (std::nothrow) SLoadModuleData();
  if (!data) return nullptr;
  data->m_Game = this;
  data->m_ModuleName = name ? name : "";
  data->m_Owner = owner;
  data->m_Progress = progress;
  if (!StartLoadThread(data)) {
    delete data;
    return nullptr;
  }
  if (g_pAudioEventSystem && m_RunMode != kRunModeEditor)
    g_pAudioEventSystem->BeginPayload(LoadBaseName(data->m_ModuleName).c_str(), 0);
  if (g_pAudioEventSystem && m_HostGame && m_HostGame->IsCustomMap()) {
    g_pAudioEventSystem->StartGlobalEvent("on_custom_map");
    g_pAudioEventSystem->BeginPayload(kDevtoolsPayload, 0);
  }
  return data;
}

bool CGame::LoadModuleFinished(const SLoadModuleData* data) {
  return data && data->m_Finished.load(std::memory_order_acquire);
}

CLevel* CGame::LoadModuleEnd(SLoadModuleData* data, bool wait) {
  if (!data) return nullptr;
  if (wait)
    while (!data->m_Finished.load(std::memory_order_acquire))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  LoadJoinThread(data->m_Thread);
  m_LoadThreadId.store(0);
  const std::string base = LoadBaseName(data->m_ModuleName);
  if (!data->m_Result) SC_LOG_INFO("Game: module '{}' gave no level", base);
  if (g_pAudioEventSystem && m_RunMode != kRunModeEditor) {
    if (data->m_Result) {
      WaitForAudioPayload(base.c_str());
      if (m_HostGame && m_HostGame->IsCustomMap()) WaitForAudioPayload(kDevtoolsPayload);
    } else {
      g_pAudioEventSystem->BeginPayload(base.c_str(), 1);
    }
  }
  CLevel* result = data->m_Result;
  delete data;
  return result;
}

void CGame::WaitForLoadThreads() {
  // A load thread still writes into the game: the game may not go before it ends.
  while (m_LoadsRunning.load(std::memory_order_acquire) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// --- Section: pending speech

bool CGame::WaitForPendingSpeech(int timeoutMs) {
  if (m_PendingSpeech.empty()) return false;
  const std::string pending = m_PendingSpeech;
  const std::string chunk = "speech_lang_" + pending;
  InstallationManager* installation = GetInstallationManager();
  // Every try that does not find the chunk installed sleeps (also for states the
  // installation does not describe, which would otherwise spin), and the sleeps are
  // bounded: a chunk that never installs cannot hold the load forever.
  long long slept = 0;
  for (;;) {
    std::int32_t state = installation->RequestChunks(chunk.c_str());
    const InstallationManager::SChunk* known = installation->FindChunkByName(chunk.c_str());
    IInstallationProvider* provider = installation->GetProvider();
    if ((state == 0 || state == 5) && known && provider) state = provider->GetChunkStatus(known->m_Id);
    if (state == 0 || state == 4) break;
    if (state == 5) {
      SC_LOG_WARNING("Game: install chunk '{}' failed to install; speech stays '{}'", chunk, m_SpeechId);
      return false;
    }
    std::uint32_t pause = kSpeechRetryMs;
    if (state >= 1 && state <= 3) {
      // Nothing moves until the chunk is started: a chunk with no progress is asked for.
      if (known && provider && provider->GetChunkProgress(known->m_Id) == -1.f) provider->Prioritize({known->m_Id});
    } else {
      pause = kSpeechOddStateRetryMs;
    }
    if (slept >= timeoutMs) {
      SC_LOG_WARNING("Game: install chunk '{}' not installed after {} ms (state {}); speech not switched", chunk,
                     slept, state);
      return false;
    }
    InstallSleep(pause);
    slept += pause;
  }
  installation->SetProviderMode(1);
  return SetSpeechID(pending.c_str(), true);
}

void CGame::InstallVoiceoverChunkFirst(const char* id) {
  GetInstallationManager()->PrioritizeChunk(("speech_lang_" + std::string(id ? id : "")).c_str());
}

void CGame::SetInstallSleepFunction(SleepFunction sleep) { g_InstallSleep.store(sleep); }
