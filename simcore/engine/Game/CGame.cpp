#include "simcore/engine/Game/CGame.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/sys/FrameProfile.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "platform/modkit/CWorkshop.h"
#include "platform/win32/Com.h"
#include "platform/win32/Module.h"
#include "platform/win32/Time.h"
#include "platform/win32/Window.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "simcore/engine/Audio/HighLevel/AudioJob.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/GameAudioSettingsLoader.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/Game/PendingConsoleLines.h"
#include "simcore/engine/Game/SGameAudioSettings.h"
#include "simcore/engine/GameTools/CDebugSymbolCaller.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/GameTools/TextEntityDecoder.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Animations/CMonitor.h"
#include "simcore/engine/GpuFx/GpuFx_Manager.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Input/CNewInputManager.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/RmlBridge/RmluiImplCEngine.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTI, CGame, CGSObject, 0x9000, static_cast<EMem::TYPE>(93))

void CGame::RegisterSTTI(CRTTI*) {}

CGame* g_pGame = nullptr;
IGame* g_pIGame = nullptr;

namespace {

const core::logger::LogCategory kGameBridgeFatal("Fatal");

long long GameQpcMicroseconds() {
  LARGE_INTEGER count;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  const long long ticksPerUs = frequency.QuadPart / 1000000;
  return ticksPerUs > 0 ? count.QuadPart / ticksPerUs : 0;
}

std::atomic<CGame::TimeSource> g_GameTimeSource{nullptr};
std::atomic<long long> g_LastTickTime{0};
std::atomic<CPendingConsoleLines*> g_GamePendingConsoleLines{nullptr};

// The bridge's state, from InitializeGameScript to UninitializeGameScript.
struct GameScriptBridge {
  IScriptManager* (*m_Init)() = nullptr;
  void (*m_Shutdown)() = nullptr;
  IScriptManager* m_Manager = nullptr;
  bool m_ForcedContentRegion = false;
  HMODULE m_Module = nullptr;  // the module loaded by name, else null
  std::string m_ModulePath;
};
GameScriptBridge g_GameBridge;

// Waiting on the job ports: inline work needs a manager; without one nothing is queued.
void GameWaitOnPort(std::uint32_t port) {
  if (CJobManager* jobs = CJobManager::Get()) jobs->WaitOnPort(port, jobs->GetNumDedicatedWorkerThreads() <= 1 ? 5 : 4);
}

// Pumps the thread's queue until it is empty or holds WM_QUIT: the quit is taken but not
// dispatched, and whatever follows it waits for the next step.
void GamePumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, win32::kPmRemove)) {
    if (msg.message == win32::kWmQuit) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Closes the latency marker of the previous frame and opens the current one; none without
// a renderer, and no close before the first frame (there is no frame -1).
void GameMarkLatencyFrame() {
  if (!g_pRenderer) return;
  const std::uint64_t frame = g_pRenderer->GetCurrentFrameIndex();
  if (frame > 0) RendererAPI::RLatencyReductionFrameStop(frame - 1);
  RendererAPI::RLatencyReductionFrameStart(frame);
}

// Waits for the audio job of the last pump and starts the next one.
void GamePumpAudio() {
  Audio::WaitForAudioJobs();
  Audio::RunAudioJobs(g_pAudioEventSystem);
}

inline void GameCpuPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

// --- Section: construction

CGame::CGame(IGSObject* partner) : CGSObject(partner) {
  m_HostGame = dynamic_cast<IGame*>(partner);
  // Paired again now that this is a CGame: during the base's construction the partner
  // could not see the game type.
  if (partner) partner->SetEngineObject(this);
  m_VideoSettings = new (std::nothrow) CVideoSettings();
  m_AudioSettings = new (std::nothrow) SGameAudioSettings();
  if (m_AudioSettings) LoadGameAudioSettings("DefaultAudio.scr", *m_AudioSettings);
  LoadDefaultAudioVolumes();
  if (m_AudioSettings) {
    const SDefaultAudioVolumes& volumes = GetDefaultAudioVolumes();
    m_AudioSettings->m_FxVolume = volumes.m_FxVolume;
    m_AudioSettings->m_WaveVolume = volumes.m_WaveVolume;
    m_AudioSettings->m_SpeechVolume = volumes.m_SpeechVolume;
    m_AudioSettings->m_MovieVolume = volumes.m_MovieVolume;
    m_AudioSettings->m_MovieVolumeSource = volumes.m_MovieVolumeSource;
    // Whatever a file said, EAX use and the extra-sound bits start cleared: the audio
    // start-up decides them once the device is known.
    m_AudioSettings->m_Flags &= 0x3F;
    m_AudioSettings->m_Flags2 &= static_cast<std::uint8_t>(~0x07u);
  }
  m_StartTime = QueryTimeUs();
  g_pIGame = m_HostGame;
  g_pGame = this;
  IGame::SetGame(m_HostGame);
  g_FramesCounter = 0;
  RegisterTextEntity("amp;", '&');
  RegisterTextEntity("apos;", '\'');
  RegisterTextEntity("quot;", '"');
  RegisterTextEntity("lt;", '<');
  RegisterTextEntity("gt;", '>');
}

CGame::~CGame() {
  WaitForLoadThreads();
  // A game built without the factory (tools, tests) is never destroyed through it.
  ReleaseOwnedLevels();
  ShutdownEngineServices();
  // Meshes a load's group synchronisation queued after the last frame: nothing renders now.
  CMesh::ClearThreadContextSyncTrash();
  // The process-wide switches this game set do not outlive it: a later game (a restart)
  // starts unpipelined and its first pump must not stop on this game's quit.
  if (m_PipeliningSwitchedOn) g_ThreadContextManager.EnableFramePipelining(false);
  if (m_QuitPosted) {
    MSG quit;
    PeekMessageA(&quit, nullptr, win32::kWmQuit, win32::kWmQuit, win32::kPmRemove);
  }
  if (g_pGame == this) {
    g_pGame = nullptr;
    g_pIGame = nullptr;
    IGame::SetGame(nullptr);
  }
  // The settings holders go before the other members: video, then audio.
  delete m_VideoSettings;
  m_VideoSettings = nullptr;
  delete m_AudioSettings;
  m_AudioSettings = nullptr;
}

void CGame::SetGameScriptObject(IGSObject* script) {
  CGSObject::SetGameScriptObject(script);
  m_HostGame = dynamic_cast<IGame*>(script);
}

void CGame::DestroyObject() {
  // Nothing may still run on the game when it is torn down.
  WaitForPipelineThreads();
  WaitForLoadThreads();
  CGSObject::DestroyObject();
  ReleaseOwnedLevels();
  ShutdownEngineServices();
  if (g_GameBridge.m_Manager) g_GameBridge.m_Manager->SetGame(nullptr);
}

// --- Section: game-script bridge

bool CGame::InitializeGameScript(IScriptManager* (*init)(), void (*shutdown)(), const InitializeParams& params) {
  // Balanced by the CoUninitialize of the library's unload.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  g_GameBridge.m_Init = init;
  g_GameBridge.m_Shutdown = shutdown;
  g_GameBridge.m_ForcedContentRegion = params.m_Bytes[3] != 0;
  if (!init || !shutdown) {
    SC_LOGC_FATAL(kGameBridgeFatal, "Initialize and shutdown functions required!");
    return false;
  }
  g_GameBridge.m_Manager = init();
  if (!g_GameBridge.m_Manager) {
    SC_LOG_ERROR("Game: the game-script module made no script manager; not connected");
    return false;
  }
  if (!g_pFactoryBind) new CFactoryBind();
  g_pFactoryBind->AddDestroyListener(g_GameBridge.m_Manager);
  // The module reaches the engine only through this facade, made after the factory.
  ITools* tools = CreateTools();
  // The editor calls no methods by name from the console.
  if (!CGameObject::s_bLoad2Editor) g_GameScriptConsole.SetSymbolCaller(std::make_unique<CDebugSymbolCaller>());
  g_GameBridge.m_Manager->OnInitialize(tools, g_pIFactory, GetRTTIManager(), CGameObject::s_bLoad2Editor);
  GetRTTIManager()->RunResolvePasses();
  return true;
}

void CGame::UninitializeGameScript() {
  // The facade goes first: nothing may reach the engine through it during teardown.
  DestroyTools();
  g_GameScriptConsole.SetSymbolCaller(nullptr);
  if (g_pFactoryBind) {
    g_pFactoryBind->DeletePendingObjects();
    delete g_pFactoryBind;  // clears g_pFactoryBind and g_pIFactory
  }
  GetRTTIManager()->Clear();
  if (g_GameBridge.m_Shutdown) g_GameBridge.m_Shutdown();
  if (g_GameBridge.m_Manager) g_GameBridge.m_Manager->OnShutdown();
  // The module goes last: its manager and classes live in it.
  HMODULE module = g_GameBridge.m_Module;
  g_GameBridge = GameScriptBridge{};
  if (module) FreeLibrary(module);
}

bool CGame::InitializeGameScript(const char* moduleName, const InitializeParams& params) {
  const std::string name = moduleName ? moduleName : "";
  HMODULE module = name.empty() ? nullptr : LoadLibraryA(name.c_str());
  if (!module) {
    // Where the module was expected: beside the executable, under its Linux file name.
    char exe[1024] = {};
    const DWORD length = GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string expected(exe, length < sizeof exe ? length : 0);
    expected.resize(expected.find_last_of('/') == std::string::npos ? 0 : expected.find_last_of('/') + 1);
    std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    expected += "lib" + base + ".so";
    SC_LOGC_FATAL(kGameBridgeFatal, "Missing module: `{}`\nExpected path: {}", name, expected);
    return false;
  }
  auto init = reinterpret_cast<IScriptManager* (*)()>(GetProcAddress(module, "InitializeGameScriptDLL"));
  auto shutdown = reinterpret_cast<void (*)()>(GetProcAddress(module, "ShutdownGameScriptDLL"));
  if (!InitializeGameScript(init, shutdown, params)) {
    g_GameBridge = GameScriptBridge{};
    FreeLibrary(module);
    return false;
  }
  g_GameBridge.m_Module = module;
  g_GameBridge.m_ModulePath = win32::ModulePath(module);
  return true;
}

IScriptManager* CGame::GetScriptManager() { return g_GameBridge.m_Manager; }
bool CGame::IsContentRegionForced() { return g_GameBridge.m_ForcedContentRegion; }

// --- Section: clocks

void CGame::SetTimeSource(TimeSource source) { g_GameTimeSource.store(source); }

long long CGame::QueryTimeUs() {
  TimeSource source = g_GameTimeSource.load();
  return source ? source() : GameQpcMicroseconds();
}

long long CGame::GetLastTickTime() { return g_LastTickTime.load(); }
void CGame::SetLastTickTime(long long us) { g_LastTickTime.store(us); }
void CGame::SetPendingConsoleLines(CPendingConsoleLines* lines) { g_GamePendingConsoleLines.store(lines); }

// --- Section: frame step

void CGame::ExitGame() {
  SetBackgroundRendering(false, nullptr, nullptr, false, false, 0);
  if (HWND window = gamewindow::FindGameWindow(this))
    PostMessageA(window, win32::kWmClose, 0, 0);
  else
    m_WindowDestroyed = true;
}

void CGame::RunFrameStep() {
  const bool inFlightAtEntry = m_LogicInFlight.load(std::memory_order_acquire);
  const bool background = IsBackgroundRender();
  m_AudioPumped = false;
  if (inFlightAtEntry) {
    if (background) GameMarkLatencyFrame();
    GamePumpMessages();
  } else {
    GamePumpAudio();
    m_LastAudioPump = QueryTimeUs();
    m_AudioPumped = true;
    ++m_AudioPumps;
    // The previous logic task is complete after this.
    GameWaitOnPort(kLogicPort);
    GameMarkLatencyFrame();
    // A close posted since the last step destroys the window here.
    GamePumpMessages();
    if (m_WindowDestroyed) {
      // In the editor the window is the host's: the renderer keeps it.
      if (m_RunMode == 0 && g_pRenderer) g_pRenderer->ReleaseMainOutput();
      CWorkshop::DeleteInstance();
      PostQuitMessage(0);
      m_QuitPosted = true;
      return;
    }
    ApplyChangedVideoSettings();
    SyncFramePhase(!background);
    RmluiImplCEngine::RunFrameStep();
    const bool pipelined = m_Pipelining && g_ThreadContextManager.IsFramePipeliningEnabled();
    if (g_pNewInputManager) g_pNewInputManager->ApplyCursorHide();
    m_LogicTaskPipelined = pipelined;
    m_LogicInFlight.store(true, std::memory_order_release);
    m_LogicStarted.store(false, std::memory_order_release);
    if (CJobManager* jobs = CJobManager::Get()) {
      jobs->RunTask([](const CJobManager::CTaskParams& p) { LogicFrameTask(p.m_pData); }, this, 1u << 28, kLogicPort,
                    0, pipelined ? CJobManager::FTaskTarget::DEFAULT_ASYNC : kLogicTargetNotPipelined);
      // The manager always has a worker, so the task starts; yield now and then while it
      // has not.
      for (std::uint8_t spin = 1; !m_LogicStarted.load(std::memory_order_acquire); ++spin) {
        if (spin == 0)
          SwitchToThread();
        else
          for (int i = 0; i < 8; ++i) GameCpuPause();
      }
    } else {
      // No job manager (tools, tests): the logic frame runs here, before the render.
      LogicFrameTask(this);
    }
    // Switched only here, once the logic task is running: the task started above already
    // chose its target, and the switch must be made as the host thread.
    if (m_Pipelining != g_ThreadContextManager.IsFramePipeliningEnabled()) {
      const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
      g_ThreadContextManager.SetThreadContext(0);
      g_ThreadContextManager.EnableFramePipelining(m_Pipelining);
      m_PipeliningSwitchedOn = m_Pipelining;
      g_ThreadContextManager.SetThreadContext(savedContext);
    }
  }
  if (CJobManager* jobs = CJobManager::Get()) jobs->RefreshWin32AffinityMask();
  const long long now = QueryTimeUs();
  // A clock that stepped back restarts the interval instead of making it negative.
  if (m_LastAudioPump == 0 || now - m_LastAudioPump < 0) m_LastAudioPump = now;
  if (!m_AudioPumped && now - m_LastAudioPump > kAudioPumpIntervalUs) {
    // Audio keeps running while logic and rendering are busy.
    GamePumpAudio();
    m_LastAudioPump = now;
    ++m_AudioPumps;
  }
  if (inFlightAtEntry && !background) {
    Sleep(1);
    return;
  }
  frame_profile::begin_render();
  if (background)
    RenderBackgroundFrame();
  else
    RenderFrame();
  GameWaitOnPort(kRenderPort);
  frame_profile::end_render();
  const RendererAPI::RProfileInfo& gpu = RendererAPI::RGetProfileInfo();
  frame_profile::set_gpu_render_wait_and_time(gpu.m_GpuWait, gpu.m_GpuTime);
}

void CGame::ApplyChangedVideoSettings() {
  if (!m_VideoSettings) return;
  const std::uint32_t dirty = m_VideoSettings->GetDirtyFlags();
  if (!m_VideoSettings->ApplyChanges()) return;
  m_VideoSettings->NotifyListeners(dirty);
  // Nothing is written while saving is disabled or a command-line settings override is
  // pending (the file keeps the user's own settings); a failed write is logged by the save.
  if (m_VideoSettings->GetPendingLevel() != -1) return;
  if (SaveVideoSettings(m_VideoSettingsFile.c_str())) m_VideoSettings->SetChanged(false);
}

void CGame::SyncFramePhase(bool full) {
  GameWaitOnPort(kSyncPort);
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  frame_profile::begin_synchro();
  ++m_FrameSyncs;
  // Objects destroyed during the frame go before the render side takes its copies: their
  // nodes have left the synchronisation lists by then.
  if (g_pFactoryBind) g_pFactoryBind->DeletePendingObjects();
  if (full) {
    ++m_FullFrameSyncs;
    for (CLevel* level : m_Levels) {
      if (!level) continue;
      m_CurrentLevel = level;
      level->RunRenderSync();
    }
    m_CurrentLevel = nullptr;
    if (gui::CManager* gui = gui::CManager::Get()) gui->SyncFrameRender_SafePhase();
    // The logic is idle and the last render has ended: no writer, no reader.
    const std::uint32_t group = CThreadContextManager::GetThreadGroup();
    g_ThreadContextManager.SynchronizeGroup(group);
    if (CHierarchyElementSynchronizer* sync = g_pHierarchyElementSynchronizer) sync->SynchronizeGroup(group);
    // No render copy names a queued mesh any more.
    CMesh::ClearThreadContextSyncTrash();
  }
  if (CJobManager* jobs = CJobManager::Get()) jobs->ResetFrameCounters();
  frame_profile::end_synchro();
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::WaitForPipelineThreads() {
  GameWaitOnPort(kLogicPort);
  // A task started on a worker clears the flag as its very last write; the wait above
  // normally covers it, this covers a task running outside the ports.
  while (m_LogicInFlight.load(std::memory_order_acquire)) std::this_thread::yield();
  GameWaitOnPort(kRenderPort);
}

void CGame::LogicFrameTask(const void* params) {
  static_cast<CGame*>(const_cast<void*>(params))->RunLogicTask();
}

void CGame::RunLogicTask() {
  ++m_LogicFramesStarted;
  m_LogicStarted.store(true, std::memory_order_release);
  frame_profile::begin_logic();
  RunLogicFrame();
  frame_profile::end_logic();
  ++m_LogicFramesDone;
  m_LogicInFlight.store(false, std::memory_order_release);
}

// --- Section: logic frame

void CGame::RunLogicFrame() {
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(1);
  const long long T = m_ConstantTimeDeltaUs;
  if (T == 0) {
    UpdateLogicFrame(0);
    SetLastTickTime(QueryTimeUs());
  } else {
    const long long now = QueryTimeUs();
    if (GetLastTickTime() <= 0) SetLastTickTime(now);
    const bool paced = m_GameplayRecording || m_ContinuousScreenshots;
    long long n = 0;
    if (paced) {
      UpdateLogicFrame(0);
    } else {
      n = (now - GetLastTickTime()) / T;
      const long long ticks = std::min<long long>(n, kMaxCatchUpTicks);
      for (long long i = 0; i < ticks; ++i) UpdateLogicFrame(0);
    }
    if (GetLastTickTime() > 0) {
      if (paced) {
        const long long remaining = T + GetLastTickTime() - QueryTimeUs();
        if (remaining > 0) {
          const long long start = QueryTimeUs();
          while (QueryTimeUs() - start < remaining) GameCpuPause();
        }
        SetLastTickTime(QueryTimeUs());
      } else if (n >= 1) {
        // All elapsed intervals, also those past the cap: dropped ticks are not made up.
        SetLastTickTime(GetLastTickTime() + n * T);
      }
    }
  }
  if (!m_FirstLogicFrameDone) {
    if (m_HostGame) m_HostGame->OnFirstLogicFrame();
    m_FirstLogicFrameDone = true;
  }
  // Once per step however many ticks ran, on this thread: the entity-system pools compact
  // on every 16th step, when no tick is allocating from them.
  cbs::memory::impl::Compact();
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::UpdateLogicFrame(int firstLevel) {
  ++g_FramesCounter;
  if (CPendingConsoleLines* lines = g_GamePendingConsoleLines.load())
    lines->RunQueued(*CEngineConsole::Instance(), &CGameScriptConsole::ExecuteQueuedLine, &g_GameScriptConsole);
  // The game timer: a fixed step in constant-time-delta mode, else the clock since the last
  // tick (nothing on the first).
  const long long now = QueryTimeUs();
  float delta = 0.f;
  if (m_ConstantTimeDeltaUs > 0)
    delta = static_cast<float>(m_ConstantTimeDeltaUs) / 1e6f;
  else if (m_LastTickClock > 0 && now > m_LastTickClock)
    delta = static_cast<float>(now - m_LastTickClock) / 1e6f;
  m_LastTickClock = now;
  for (CLevel* level : m_Levels) level->AdvanceTime(delta);
  if (m_Simulate && m_HostGame) m_HostGame->OnFrame();
  if (m_RunMode != kRunModeEditor) GetInstallationManager()->Update();
  Anim::CMonitor* animMonitor = Anim::CMonitor::GetInstance(true);
  animMonitor->PreUpdateFrame();
  Anim::CAnimFileManager::GetInstance().Tick();
  const int count = static_cast<int>(m_Levels.size());
  for (int i = std::max(firstLevel, 0); i < count; ++i) {
    CLevel* level = m_Levels[static_cast<std::size_t>(i)];
    if (IsBackgroundLevel(level)) continue;
    m_CurrentLevel = level;
    if (m_Simulate) level->PreUpdateFrame();
    level->UpdateFrame();
    if (m_Simulate) level->PostUpdateFrame();
  }
  m_CurrentLevel = nullptr;
  if (gui::CManager* gui = gui::CManager::Get()) {
    // A background frame holds the lock for its whole duration: the two never overlap.
    std::lock_guard<std::recursive_mutex> lock(m_FrameLock);
    gui->Frame(false);
  }
  if (GpuFx_Manager* particles = GpuFx_Manager::Get()) {
    std::vector<ILevel*> active;
    for (CLevel* level : m_Levels)
      if (m_Simulate && level && !IsBackgroundLevel(level)) active.push_back(level);
    if (!active.empty()) particles->UpdateLevels(active);
  }
  if (m_Simulate && m_HostGame) m_HostGame->OnPostUpdate();
  RunFrameEndCalls();
  // The main level's per-tick renderer scripts run on its variable set.
  for (CLevel* level : m_Levels) {
    if (!level || IsBackgroundLevel(level) || !level->IsMainLevel()) continue;
    CVarMgr::ExecuteLogicScript(level->GetVarSet());
  }
  animMonitor->PostUpdateFrame();
}

// --- Section: end-of-frame calls

void CGame::CallOnFrameEnd(IGSObject* object, const CRTTIVoidMethod* method) {
  if (!object || !method) return;
  if (object->ToCGSObject() && object->ToCGSObject()->IsDestroyed()) return;
  for (const SFrameEndCall& call : m_FrameEnd)
    if (call.m_Object == object && call.m_Method == method) return;
  m_FrameEnd.push_back({object, method});
  object->SetGSOFlags(gso::kInFrameEndTable);
}

void CGame::RemoveFromFrameEnd(IGSObject* object, const CRTTIVoidMethod* method) {
  if (m_FrameEndBatch) {
    for (SFrameEndCall& call : *m_FrameEndBatch)
      if (object && call.m_Object == object && call.m_Method == method) call = {nullptr, nullptr};
  }
  bool others = false;
  for (SFrameEndCall& call : m_FrameEnd) {
    if (call.m_Object != object || !object) continue;
    if (call.m_Method == method)
      call = {nullptr, nullptr};
    else
      others = true;
  }
  if (object && !others) object->ClearGSOFlags(gso::kInFrameEndTable);
}

void CGame::RemoveFromFrameEnd(IGSObject* object) {
  if (!object) return;
  if (m_FrameEndBatch) {
    for (SFrameEndCall& call : *m_FrameEndBatch)
      if (call.m_Object == object) call = {nullptr, nullptr};
  }
  for (SFrameEndCall& call : m_FrameEnd)
    if (call.m_Object == object) call = {nullptr, nullptr};
  object->ClearGSOFlags(gso::kInFrameEndTable);
}

void CGame::RunFrameEndCalls() {
  // Taken out before the calls: a call that registers (itself or another) lands in the
  // fresh list for the next tick instead of being matched as a duplicate and then freed.
  std::vector<SFrameEndCall> calls;
  calls.swap(m_FrameEnd);
  m_FrameEndBatch = &calls;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Re-read each time: a call may cancel later entries of this batch.
    const SFrameEndCall call = calls[i];
    if (call.m_Object && call.m_Method) call.m_Method->InvokeAsVoid(call.m_Object);
  }
  m_FrameEndBatch = nullptr;
  for (const SFrameEndCall& call : calls) {
    if (!call.m_Object) continue;
    const bool again = std::any_of(m_FrameEnd.begin(), m_FrameEnd.end(),
                                   [&](const SFrameEndCall& c) { return c.m_Object == call.m_Object; });
    if (!again) call.m_Object->ClearGSOFlags(gso::kInFrameEndTable);
  }
}

// --- Section: levels

void CGame::AddLevel(CLevel* level) {
  if (level) m_Levels.push_back(level);
}

void CGame::RemoveLevel(CLevel* level) { m_Levels.erase(std::remove(m_Levels.begin(), m_Levels.end(), level), m_Levels.end()); }
