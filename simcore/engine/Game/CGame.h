#pragma once
// CGame: the engine half of the game object. It owns the levels and the frame loop: each
// host frame step starts one logic frame as a job and renders the previous frame while the
// logic runs, so logic is one frame ahead of rendering. The class factory builds it paired
// with the host's IGame (engine kind 0x9000); g_pGame points at it while it lives.
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/Types.h"
#include "simcore/engine/GameScript/CGSObject.h"

class CLevel;
class CPendingConsoleLines;
struct SGameAudioSettings;
class CVideoSettings;
class CRTTIVoidMethod;
class IGame;
class IScriptManager;

class CGame : public CGSObject {
  QE_RTTI_DECLARE_CLASS(CGame)

 public:
  // Byte 0: load the module's symbols at once; byte 3: force content region 2.
  struct InitializeParams {
    std::uint8_t m_Bytes[4] = {0, 0, 0, 0};
  };
  // Microseconds of a monotonic clock.
  using TimeSource = long long (*)();

  static constexpr std::uint32_t kLogicPort = 108;
  static constexpr std::uint32_t kRenderPort = 111;
  static constexpr int kMaxCatchUpTicks = 100;

  // Built by the class factory only; `partner` is the host's IGame (may be null in tests).
  explicit CGame(IGSObject* partner);
  ~CGame() override;

  // --- The game-script bridge (host thread, before CreateGame / after DestroyGame)
  // Connects the module: creates its manager through `init`, the class factory, runs the
  // manager's OnInitialize and the class registry's resolve passes. Both callbacks are
  // required (fatal otherwise). Returns false when the manager could not be made.
  static bool InitializeGameScript(IScriptManager* (*init)(), void (*shutdown)(), const InitializeParams& params);
  // Deletes the factory (after its queued objects), clears the class registry, runs the
  // shutdown callback and the manager's OnShutdown.
  static void UninitializeGameScript();
  // The connected module's manager; null outside the bridge's life.
  static IScriptManager* GetScriptManager();

  void SetGameScriptObject(IGSObject* script) override;
  void DestroyObject() override;
  IGame* GetHostGame() const { return m_HostGame; }

  // --- Frame step (host thread)
  // One step: starts the next logic frame when none is in flight, then renders; while the
  // logic is in flight it only pumps and yields for a millisecond.
  void RunFrameStep();
  int GetExitCode() const { return m_ExitCode; }
  // Headless stand-in for closing the window: the next step posts the quit message.
  void ExitGame() { m_WindowDestroyed = true; }
  bool IsQuitPosted() const { return m_QuitPosted; }
  // Returns once no logic task is in flight and the render port is idle.
  void WaitForPipelineThreads();
  bool IsLogicInFlight() const { return m_LogicInFlight.load(std::memory_order_acquire); }

  // --- Logic frame (logic thread)
  // How many ticks to run, running them, then the per-frame tidying.
  void RunLogicFrame();
  // One tick over the levels from `firstLevel`.
  void UpdateLogicFrame(int firstLevel);

  // --- End-of-frame calls (logic thread, no lock)
  // Ignored for a null object or method, a destroyed object, or a pair already registered.
  void CallOnFrameEnd(IGSObject* object, const CRTTIVoidMethod* method);
  // Cancels the matching entry; the object keeps its mark while another entry of it remains.
  void RemoveFromFrameEnd(IGSObject* object, const CRTTIVoidMethod* method);
  // Cancels every entry of the object.
  void RemoveFromFrameEnd(IGSObject* object);
  std::size_t GetFrameEndCount() const { return m_FrameEnd.size(); }

  // --- Levels and settings
  // Appends a level (load order); null is ignored. The game does not own it.
  void AddLevel(CLevel* level);
  void RemoveLevel(CLevel* level);
  const std::vector<CLevel*>& GetLevels() const { return m_Levels; }
  // The audio configuration; null only when it could not be allocated.
  const SGameAudioSettings* GetAudioSettings() const { return m_AudioSettings; }
  // The video settings holder; null only when it could not be allocated.
  const CVideoSettings* GetVideoSettings() const { return m_VideoSettings; }
  const std::string& GetConfigurationName() const { return m_ConfigFileName; }
  std::uint32_t GetConstantTimeDeltaUs() const { return m_ConstantTimeDeltaUs; }
  void SetConstantTimeDeltaUs(std::uint32_t us) { m_ConstantTimeDeltaUs = us; }
  void SetGameplayRecording(bool on) { m_GameplayRecording = on; }
  // The switch that gates the host's per-frame calls and the levels' pre/post updates.
  void SetSimulate(bool on) { m_Simulate = on; }
  // Set while the game loads a module; objects created meanwhile in deferred creation wait
  // in their level's first pending list.
  bool IsLoadingModule() const { return m_LoadingModule; }
  // Whether objects of classes with a prefab are built through it on entity-system levels.
  bool GetUseObjectPrefabs() const { return m_UseObjectPrefabs; }
  void SetUseObjectPrefabs(bool on) { m_UseObjectPrefabs = on; }
  void SetLoadingModule(bool on) { m_LoadingModule = on; }
  const std::string& GetGameDirectoryName() const { return m_GameDirectory; }
  void SetGameDirectoryName(const char* dir) { m_GameDirectory = dir ? dir : ""; }
  void SetApplicationInstance(HINSTANCE instance) { m_AppInstance = instance; }
  HINSTANCE GetApplicationInstance() const { return m_AppInstance; }

  // Private-owner numbers read with objects, resolved after loading; a missing entry
  // means public (answers 0xFFFFFFFF).
  void SetObjectOwnerId(const CGSObject* object, std::uint32_t owner) { m_ObjectToInt[object] = owner; }
  void ForgetObjectOwnerId(const CGSObject* object) { m_ObjectToInt.erase(object); }
  std::uint32_t GetObjectOwnerId(const CGSObject* object) const {
    auto it = m_ObjectToInt.find(object);
    return it == m_ObjectToInt.end() ? 0xFFFFFFFFu : it->second;
  }

  // Counters of the loop (ticks run, logic frames started/finished, frames rendered).
  std::uint64_t GetFramesCounter() const { return m_FramesCounter.load(); }
  std::uint64_t GetLogicFramesStarted() const { return m_LogicFramesStarted.load(); }
  std::uint64_t GetLogicFramesDone() const { return m_LogicFramesDone.load(); }
  std::uint64_t GetRenderedFrames() const { return m_RenderedFrames; }
  // Logic frames finished when the last render began.
  std::uint64_t GetLogicDoneAtLastRender() const { return m_LogicDoneAtLastRender; }

  // --- Engine-wide state of the loop
  // Replaces the clock (null restores the performance counter).
  static void SetTimeSource(TimeSource source);
  static long long QueryTimeUs();
  // Reference time of the constant-time-delta mode; 0 or negative = unset.
  static long long GetLastTickTime();
  static void SetLastTickTime(long long us);
  // The queue of console lines the tick drains; none by default.
  static void SetPendingConsoleLines(CPendingConsoleLines* lines);

 private:
  struct SFrameEndCall {
    IGSObject* m_Object;
    const CRTTIVoidMethod* m_Method;
  };

  static void LogicFrameTask(const void* params);
  void RunLogicTask();
  void RenderFrame();
  void RunFrameEndCalls();

  IGame* m_HostGame = nullptr;
  std::vector<CLevel*> m_Levels;
  CVideoSettings* m_VideoSettings = nullptr;
  SGameAudioSettings* m_AudioSettings = nullptr;
  std::unordered_map<const CGSObject*, std::uint32_t> m_ObjectToInt;
  HINSTANCE m_AppInstance = nullptr;
  std::string m_GameDirectory;
  std::string m_ConfigFileName = "game.ini";
  std::string m_VideoSettingsFile = "out/Settings/Video.scr";
  std::string m_AudioSettingsFile = "out/Settings/Audio.scr";
  long long m_StartTime = 0;
  long long m_LastAudioPump = 0;
  long long m_LastTickClock = 0;
  bool m_AudioPumped = false;
  std::uint32_t m_ConstantTimeDeltaUs = 0;
  bool m_ContinuousScreenshots = false;
  bool m_GameplayRecording = false;
  bool m_Simulate = true;
  bool m_LoadingModule = false;
  bool m_UseObjectPrefabs = false;
  bool m_FirstLogicFrameDone = false;
  int m_ExitCode = 0;
  std::atomic<bool> m_WindowDestroyed{false};  // set from the logic thread
  bool m_QuitPosted = false;
  CLevel* m_CurrentLevel = nullptr;
  std::atomic<bool> m_LogicStarted{false};
  std::atomic<bool> m_LogicInFlight{false};
  std::vector<SFrameEndCall> m_FrameEnd;
  std::vector<SFrameEndCall>* m_FrameEndBatch = nullptr;  // the batch being called, if any
  std::atomic<std::uint64_t> m_FramesCounter{0};
  std::atomic<std::uint64_t> m_LogicFramesStarted{0};
  std::atomic<std::uint64_t> m_LogicFramesDone{0};
  std::uint64_t m_RenderedFrames = 0;
  std::uint64_t m_LogicDoneAtLastRender = 0;
};

// The engine's one game object and its host partner; null outside CreateGame..DestroyGame.
extern CGame* g_pGame;
extern IGame* g_pIGame;
