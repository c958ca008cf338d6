#pragma once
// CGame: the engine half of the game object. It owns the levels and the frame loop: each
// host frame step starts one logic frame as a job and renders the previous frame while the
// logic runs, so logic is one frame ahead of rendering. The class factory builds it paired
// with the host's IGame (engine kind 0x9000); g_pGame points at it while it lives.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/basekit/sys/FramesCounter.h"
#include "platform/win32/Types.h"
#include "simcore/engine/Game/CScreenshotTaker.h"
#include "simcore/engine/Game/GameClientStacks.h"
#include "simcore/engine/Game/GameOnlineStartup.h"
#include "simcore/engine/Game/GameHandles.h"
#include "simcore/engine/Game/SGameSettings.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameTools/CTagSystem.h"
#include "simcore/engine/Replication/CSaveManager.h"

class CCountersSystem;
struct SFrameRendering;
class MeshPropertiesManager;
class CVarSet;
class CResourceDataPack;
class CResourceLoadingRuntime;
namespace gamewindow {
struct SResult;
}
class CLevel;
class IProgressIndicator;
struct SLoadModuleData;
namespace Mount {
class IMountHelper;
}
namespace Net::Services {
struct Config;
}
class CPendingConsoleLines;
struct SGameAudioSettings;
class CVideoSettings;
struct SVideoSettings;
class CRTTIVoidMethod;
class IGame;
class IScriptManager;
namespace LLAI {
class ILocomotionManager;
}
namespace bp {
class BehaviorPlaceManager;
}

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
  static constexpr std::uint32_t kGameLogicInitPort = 109;
  static constexpr std::uint8_t kRunModeEditor = 1;
  static constexpr int kMaxCatchUpTicks = 100;

  // Built by the class factory only; `partner` is the host's IGame (may be null in tests).
  explicit CGame(IGSObject* partner);
  ~CGame() override;

  // --- The game-script bridge (host thread, before CreateGame / after DestroyGame)
  // Connects the module: creates its manager through `init`, the class factory, runs the
  // manager's OnInitialize and the class registry's resolve passes. Both callbacks are
  // required (fatal otherwise). Returns false when the manager could not be made.
  static bool InitializeGameScript(IScriptManager* (*init)(), void (*shutdown)(), const InitializeParams& params);
  // Loads the game-script module `moduleName` (a Windows module name, found as
  // lib<name>.so), takes its "InitializeGameScriptDLL" and "ShutdownGameScriptDLL" entries and
  // connects it as above; the module is released by UninitializeGameScript. Fatal "Missing
  // module" (false) when it does not load; false, with the module released, when the
  // connection fails.
  static bool InitializeGameScript(const char* moduleName, const InitializeParams& params);
  // Deletes the factory (after its queued objects), clears the class registry, runs the
  // shutdown callback and the manager's OnShutdown, then releases a module loaded by name.
  static void UninitializeGameScript();
  // Byte 3 of the bridge's parameters: content region 2 whatever the SKU.
  static bool IsContentRegionForced();
  // The connected module's manager; null outside the bridge's life.
  static IScriptManager* GetScriptManager();

  void SetGameScriptObject(IGSObject* script) override;
  void DestroyObject() override;
  IGame* GetHostGame() const { return m_HostGame; }

  // --- Initialization (host thread, once per game object)
  // Starts every engine service in order and hands the game-logic initialization to a job;
  // the logic-in-flight flag stays set until that job ends. Answers 0. A fatal failure ends
  // the process; a renderer that declines to start ends it with a non-zero exit code.
  virtual int Initialize(char* commandLine, int showCommand, HICON largeIcon, HICON smallIcon,
                         const Net::Services::Config& config, std::uint32_t unused1, std::uint32_t unused2,
                         IProgressIndicator* progress);
  // The editor's entry: editor mode, no pipelining, "null" providers, the process command
  // line. True when the start completed (Initialize answered 0).
  bool InitializeEditor(HWND window, HWND secondWindow, IProgressIndicator* progress);
  // The engine core services: job manager, its "JobManagerPrintStats" command, engine
  // counters, view values, RGB lighting (unless "/nolightfx"), the animation file manager. A second
  // call keeps what exists. Fatal "Failed to create JobManager." (null) when no job manager
  // can start. Answers the animation monitor.
  void* InitializeEngine();
  // What a renderer status means for the start: 0 to go on (status 1); otherwise the exit
  // code of the process (never 0: a renderer that did not start is no success). Statuses
  // other than 1, 0 and -1 are fatal.
  static int RendererStatusExitCode(int status);
  // The game's command-line options ("/nolightfx" and the like) into the game; never fails.
  void ParseGameOptions();
  // Whether the process runs in a remote desktop session: the system metric, else the
  // terminal server's "GlassSessionId" compared with the process's session. False when a
  // query fails (never an error).
  static bool QueryRemoteSession();
  // The user id the crash reporter gets for an online user: the platform's name when it
  // has one, else the 64-bit number in decimal.
  static std::string CrashReportUserId(const std::string& platformName, unsigned long long id);
  // Replaces raising the host thread's priority (null restores the real one); for tests.
  static void SetRaiseThreadPriority(bool (*raise)());
  // Replaces the start-up's waits for an installing chunk (milliseconds; null restores the
  // real sleep); for tests.
  static void SetStartupWait(void (*wait)(int ms));
  // The input manager's flags the start-up sets: 255 less 1 without the mouse, less 128
  // and 64 for the two input options that are off.
  static std::uint32_t InputManagerFlags(bool mouseUsed);
  // Engine-wide flags of the input manager; 0 before a game started.
  static std::uint32_t GetInputManagerFlags();
  // The audio start-up's application name: `gameName` and " :: Editor" or " :: Game", cut
  // to 64 characters.
  static std::string AudioApplicationName(const char* gameName, bool editor);
  // The "/audio_span_count" value; 0 when absent or not a count of 0..65535 (logged).
  static std::uint16_t AudioSpanCount(const char* commandLine);
  // The game's renderer variable set (the renderer's default set); never null.
  CVarSet* GetVarSet() const;
  // True once Initialize completed (the game-logic job may still be running).
  bool IsInitialized() const { return m_Initialized; }
  const std::string& GetCommandLine() const { return m_CommandLine; }
  // 0 default, 1 for SKU "DE", 2 for "JP" or when the game-script parameters force it.
  std::uint8_t GetContentRegion() const { return m_ContentRegion; }
  const char* GetSkuId() const { return m_SkuId; }
  std::int32_t GetServiceLabel() const { return m_ServiceLabel; }
  std::int32_t GetVcServiceLabel() const { return m_VcServiceLabel; }
  const std::string& GetTransferFingerprint() const { return m_TransferFingerprint; }
  static std::int32_t GetTitleId();
  // Pad type forced on the command line; 0 when none.
  std::int32_t GetForcedController() const { return m_ForcedController; }
  // 1 with a "steam" provider, 2 with "eos"; 0 otherwise.
  std::int32_t GetPlatformKind() const { return m_PlatformKind; }
  bool IsMouseUsed() const { return m_MouseUsed; }
  std::int32_t GetKeepResources() const { return m_KeepResources; }
  // What "/keep_resources" asked for (1), applied by the start-up once the resources load.
  std::int32_t GetKeepResourcesRequest() const { return m_KeepResourcesRequest; }
  bool IsShowOutpost() const { return m_ShowOutpost; }
  bool IsAmi() const { return m_Ami; }
  static bool IsLaunchedFromEditor();
  bool IsLightFxOff() const { return m_NoLightFx; }
  bool IsSoundOff() const { return m_NoSound; }
  bool IsRemoteSession() const { return m_RemoteSession; }
  int GetJobThreadCount() const { return m_JobThreadCount; }
  // The camera aspect (the second of the three view values).
  float GetCameraAspect() const { return m_ViewValues[1]; }
  // Made by the engine start-up; null before it and after the teardown.
  LLAI::ILocomotionManager* GetLocomotionManager() const { return m_LocomotionManager; }
  bp::BehaviorPlaceManager* GetBehaviorPlaceManager() const { return m_BehaviorPlaceManager; }
  // Made by the engine start-up with "mesh_properties.scr"; null before it and after the
  // teardown.
  MeshPropertiesManager* GetMeshPropertiesManager() const { return m_MeshPropertiesManager; }
  const std::string& GetDataRoot() const { return m_DataRoot; }
  // Names of the resource packs that loaded; empty while no pack format exists.
  const std::vector<std::string>& GetLoadedPacks() const { return m_LoadedPacks; }
  std::uint8_t GetRunMode() const { return m_RunMode; }
  bool IsWindowCreated() const { return m_WindowCreated; }

  // --- Data paths and mounting
  // Keeps a clone of `helper` (null drops the current one); the helper's owner keeps
  // `helper`. The clone mounts the language and speech content.
  void SetMountHelper(const Mount::IMountHelper* helper);
  Mount::IMountHelper* GetMountHelper() const { return m_MountHelper; }
  // "" when unset.
  const char* GetRootDirectory() const { return m_RootDirectory.c_str(); }
  // Stores `path` without one trailing separator. False for null or when one is set.
  bool SetRootDirectory(const char* path);
  bool GetIsPatchingEnabled() const { return m_PatchingEnabled; }

  // --- Locales and speech
  // The locale id, or the fallback locale id while it is empty.
  const char* GetLocaleID();
  // Sets the locale id while it is empty (at most 15 characters); false otherwise.
  bool SetLocaleID(const char* id);
  const char* GetSpeechID() const { return m_SpeechId; }
  // Switches the speech (remounting its content when `remount`); false when refused: the
  // same id, a set id without `remount`, no mount helper, content not installed, or an id
  // longer than 31 characters.
  bool SetSpeechID(const char* id, bool remount);
  const std::string& GetPendingSpeechID() const { return m_PendingSpeech; }
  void SetPendingSpeechID(const char* id) { m_PendingSpeech = id ? id : ""; }
  // The fallback ids read from "fallback_locale_id" / "fallback_speech_id" ("En" when
  // missing), cached in the game when one exists.
  static const char* GetFallbackLocaleID();
  static const char* GetFallbackSpeechID();
  // The fallback locale field as the game holds it, without reading the settings ("" while
  // nothing filled it).
  const char* GetStoredFallbackLocaleID() const { return m_FallbackLocaleId; }
  // The game's locale id when set, else the fallback locale.
  static const char* GetDefaultLocaleID();
  // `id` when its language has voice-over, else the fallback speech id. Never null.
  static std::string GetDefaultSpeechID(const char* id);
  static const char* GetSystemLocaleID() { return "<not implemented>"; }
  // The speech id a locale implies: itself (lower-cased) when its language has voice-over,
  // else the fallback speech id.
  static std::string SpeechForLocale(const char* locale);
  // Drops the voice-over tables so the next use reads "SupportedLanguages_PC.scr" again.
  static void ResetSupportedLanguages();
  bool AreVOLocaleMismatched();
  bool AttemptToRemountSpeechLocale();
  // Chooses and mounts the locale and speech at start-up. `settingsLanguage` may be empty;
  // `hostLanguage` is what the host reports (empty: none).
  void SelectLanguages(const char* settingsLanguage, const char* hostLanguage);

  // --- Module and level loading
  // Loads a module synchronously on the "Load Level Thread" (in editor mode on this
  // thread); null when the file is missing, unreadable or no level file.
  CLevel* LoadGameModule(const char* name, CGSObject* owner, IProgressIndicator* progress);
  // Starts an asynchronous load; null when the load thread could not start.
  SLoadModuleData* LoadModuleBegin(const char* name, CGSObject* owner, IProgressIndicator* progress);
  static bool LoadModuleFinished(const SLoadModuleData* data);
  // Joins the load thread (polling 100 ms first when `wait`), frees `data`; the level or
  // null. Null data answers null.
  CLevel* LoadModuleEnd(SLoadModuleData* data, bool wait);
  // The load itself, on the calling thread; `worldIndex` -1 for the first free world.
  CLevel* LoadGameModuleInternal(const char* name, int worldIndex, CGSObject* owner, IProgressIndicator* progress);
  // The module file's chunks: chunk 0 holds the level object, made through the stored-object
  // loader and kept as the current level. False (the caller skips it) for other chunks; a
  // level chunk too small for an object record or a second level chunk is logged and skipped.
  bool LoadChunk(fs::ifile& file, std::uint16_t chunkId, int size) override;
  // Waits until the audio event system reports payload `name` loaded; false after 15 s of
  // game-clock time or without an event system.
  static bool WaitForAudioPayload(const char* name);
  // The file a module name opens: outside editor mode the extension after the last
  // separator is replaced by (or given) ".exp". False for a name that does not fit the
  // 255-byte module path buffer.
  static bool ResolveModulePath(const char* name, bool editor, std::string& out);
  // The world index a loading level takes (pending index, its own, or the first free
  // slot); -1 when all 64 are taken or in editor mode.
  int AssignWorldIndex(CLevel* level, int currentIndex);
  CLevel* GetLevelByWorldIndex(int index) const;
  void SetDefaultModuleStartTime(float seconds) { m_DefaultModuleStartTime = seconds; }
  static void SetLoadingPercentage(float objectsWeight, float scriptWeight);
  // The progress value of the running load (0 when none) and the script share it adds.
  static float GetLoadProgress();
  static void AddScriptLoadProgress(float amount);
  bool IsResetGameTimerRequested() const { return m_ResetGameTimer; }
  std::uint32_t GetLoadThreadId() const { return m_LoadThreadId.load(); }
  // Waits for the pending speech's install chunk ("speech_lang_<id>"), sleeping between
  // tries, at most `timeoutMs` of sleeps in all, then switches to it with remounting. False
  // when there is none, the installation failed, it gave up, or the switch was refused.
  bool WaitForPendingSpeech(int timeoutMs = 30000);
  // Asks the installation to install the speech chunk of `id` first; nothing for an
  // unknown chunk.
  void InstallVoiceoverChunkFirst(const char* id);
  // How the installation waits (pending speech, speech switch) sleep; null restores the real
  // sleep. Tests count the waits instead of sleeping.
  using SleepFunction = void (*)(std::uint32_t milliseconds);
  static void SetInstallSleepFunction(SleepFunction sleep);

  // --- Resource packs and resource keeping
  // The full path of a pack's file: "<name>_pc.rpack" (style 0) or "<name>.rpack",
  // lower-cased.
  static std::string PackFileName(const char* shortName, int style);
  // The runtime's load flags for the three switches: base 0/128/256/384, kind 1 +0x200,
  // kind 2 +0x800.
  static std::uint32_t PackLoadFlags(bool x, bool y, int kind);
  // The common packs in load order.
  static std::vector<std::string> CommonPackNames(bool prefabsInPacks, bool devTools);
  // False when the pack did not load (in the editor without developer tools: refused).
  bool LoadRPack(const char* name, bool a, bool b);
  // Nothing for an unknown name.
  void FreeRPack(const char* name);
  // True when the game's resource loading runtime holds at least one pack.
  bool IsAnyRPackLoaded() const;
  // Loads the common packs that exist, in order; nothing in editor mode.
  void LoadCommonPacks();
  // False when the patch pack did not load.
  bool LoadDynamicPatchRpack(const char* shortName);
  // Sets the keep-resources bits (1 renderer and animation data, 2 runtime and levels);
  // answers the previous mode.
  std::int32_t KeepResources(std::int32_t mode);
  std::int32_t KeepResourcesDefault();

  // --- Resource packs, online start-up, system information (gd: GamePacks.cpp, GameSystemInfo.cpp)
  // The game's resource loading runtime; null before Initialize creates it.
  CResourceLoadingRuntime* GetResourceLoadingRuntime() const { return m_ResourceLoadingRuntime; }
  // Makes the game's runtime (once); the game destroys it with DestroyResourceLoadingRuntime.
  CResourceLoadingRuntime* CreateResourceLoadingRuntime();
  // Frees the preloaded packs and destroys the runtime; nothing when there is none.
  void DestroyResourceLoadingRuntime();
  // Loads the animation packs; fatal "To run the game on this configuration animation
  // rpacks are required." when none loads.
  void LoadAnimAssets();
  // Frees the animation packs; packs that are not loaded are skipped.
  void UnloadAnimAssets();
  // Frees the patch pack of that short name; nothing when it is not loaded.
  void UnloadDynamicPatchRpack(const char* shortName);
  // Fills the crash reporter's device and GPU contexts; never fails.
  void ReportSystemInformation();
  CGameOnlineStartup& GetOnlineStartup() { return m_OnlineStartup; }
  // The network client stacks the online layer asks for (its lobby callback's operations).
  CGameClientStacks& GetClientStacks() { return m_ClientStacks; }
  // The HTML overlay (GameOnlineStartup.cpp): its package prepared for the renderer's output
  // size and the running game's platform ("unknow" without a game); nothing when it is
  // already initialized or there is no renderer.
  static void PreloadRmluiResources();
  // Asks the overlay to destroy itself at the next frame step.
  static void UnloadRmluiResources();
  // Shows the overlay at the renderer's output size / hides it; nothing without an overlay.
  static void EnableRmlui(bool show, unsigned int flags);
  static void DisableRmlui();

  // --- Game window (headless; host thread)
  // Creates the game's window record; true when it exists.
  bool CreateGameWindow();
  // The window procedure: Windows message codes and parameters, see GameWindow.h.
  gamewindow::SResult HandleWindowMessage(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam);
  bool IsWindowActive() const { return m_WindowActive; }
  bool IsWindowDestroyed() const { return m_WindowDestroyed; }
  // 0 none, 1 the last mouse activation hit the frame, 2 the client area.
  std::uint32_t GetMouseActivation() const { return m_MouseActivation; }
  // The window's title; it reaches the window at creation and at every (de)activation.
  const std::u16string& GetWindowTitle() const { return m_WindowTitle; }
  void SetWindowTitle(const std::u16string& title);
  // "{out}/-EpicOnlineServicesCache"; empty before Initialize.
  const std::string& GetOnlineCacheFolder() const { return m_OnlineCacheFolder; }

  // --- Frame rendering (host thread; the null renderer draws nothing)
  // Output layout of the console overlay for an output height and the font's line height:
  // the lines that fit in a fifth of the height and their pixel height.
  struct SConsoleLayout {
    int m_Lines = 0;
    int m_PixelHeight = 0;
    int m_BoxHeight = 0;  // line height + pixel height + 10
  };
  // A zero or negative line height gives no lines.
  static SConsoleLayout ComputeConsoleLayout(int outputHeight, int lineHeight);
  // Adds one w x h RGB capture (pass row i, column j) of an m-times, k-supersampled shot
  // into the 16-bit (m*w) x (m*h) RGB sums. False when a size is not positive or the
  // buffer does not have that size.
  static bool AccumulateScreenshotPass(std::vector<std::uint16_t>& sums, const std::uint8_t* capture, int w, int h,
                                       int m, int k, int i, int j);
  // Passes of a screenshot that waits for streaming: `pass(context)` renders and presents one
  // frame and answers whether every texture is streamed in. Runs until it answers true, at
  // most 101 times (the first pass and 100 more); answers the passes run.
  static int RunStreamingWaitPasses(bool (*pass)(void* context), void* context);
  // The multi-pass high-resolution shot of a w x h output, multiplier m, supersampling k:
  // n = m*k passes per axis, rows outer; `capture(context, i, j, image)` renders pass (row i,
  // column j) into a w x h x 3 image and answers false on failure. One pass hands its image
  // over unchanged; otherwise the (m*w) x (m*h) accumulation divided by k*k. Empty (logged)
  // for sizes that are not positive, k above 16 (its 16-bit sums would overflow), or a
  // failed capture.
  static std::vector<std::uint8_t> ComposeHighResolutionShot(int w, int h, int m, int k,
                                                             bool (*capture)(void* context, int i, int j,
                                                                             std::uint8_t* image),
                                                             void* context);
  // The finished shot: the sums divided by k*k per channel. Empty for bad sizes.
  static std::vector<std::uint8_t> ResolveScreenshot(const std::vector<std::uint16_t>& sums, int w, int h, int m,
                                                     int k);
  // Renders one frame now, outside the frame step (the host's render-only call).
  void RenderGame() { RenderFrame(); }
  // The render counter (every RenderFrame, also with game rendering off).
  std::uint32_t GetRenderCounter() const { return m_RenderCounter; }
  void SetGameRenderingEnabled(bool on) { m_GameRenderingEnabled = on; }
  // Sets up the main viewport (left, top, width, height in pixels); RenderFrame gives it the
  // renderer's size each frame. Sizes below 0 are taken as 0.
  void SetUpMainViewport(int left, int top, int width, int height);
  struct SViewportRect {
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
  };
  const SViewportRect& GetMainViewport() const { return m_MainViewport; }

  // --- Background rendering: two chosen levels are drawn (behind a loading screen, say)
  // while the tick holds their updates back.
  // Switches it with its levels (either may be null), their pre-update flags and the sleep
  // after each background frame (`budgetMs` below 6 becomes 5). A request for the state
  // already set changes nothing.
  void SetBackgroundRendering(bool on, CLevel* first, CLevel* second, bool updateFirst, bool updateSecond,
                              int budgetMs);
  bool IsBackgroundRender() const { return m_BackgroundRendering.load(std::memory_order_acquire); }
  bool IsBackgroundRenderBlocked() const { return m_BackgroundRenderBlocked; }
  // Holds background frames back (the levels still get their notices and the budget's
  // sleep still runs).
  void SetBackgroundRenderBlocked(bool blocked);
  int GetBackgroundFrameBudget() const { return m_BackgroundBudgetMs; }
  // Whether the tick leaves `level` alone (background rendering on and `level` one of its two).
  bool IsBackgroundLevel(const CLevel* level) const;
  // Background frames the renderer began.
  std::uint64_t GetBackgroundFramesRendered() const { return m_BackgroundFramesRendered; }
  // The render path of background rendering: the background levels' pre-updates (when
  // flagged) and their frame, then the frame budget's sleep.
  void RenderBackgroundFrame();
  // The safe point of the frame: waits for the synchronisation port, drains the
  // hierarchy-element synchroniser, then deletes the objects destroyed meanwhile.
  // Never fails; without a synchroniser the drain is skipped.
  void FrameSyncSafePhase(CLevel* level);
  // The engine counters; null before InitializeEngine.
  CCountersSystem* GetCountersSystem() const { return m_Counters; }
  // Stores max(x, 1) as the LOD distance multiplier and x as the ray range multiplier.
  void SetLodMultiplier(float x, bool apply);
  float GetLodDistancesMultiplier() const { return m_LodDistancesMultiplier; }
  float GetRayRangeMultiplier() const { return m_RayRangeMultiplier; }
  // Overlay passes run (one per drawn frame).
  std::uint32_t GetOverlayPasses() const { return m_OverlayPasses.load(); }
  // The level whose pre-render runs now (render side); null outside a level's pre-render.
  CLevel* GetPreRenderingLevel() const { return m_PreRenderingLevel; }
  // The engine console's layout the overlay last computed (zero before a font exists).
  const SConsoleLayout& GetConsoleLayout() const { return m_ConsoleLayout; }
  // --- Members built with the game (g6): never null, live as long as the game.
  CSaveManager& GetSaveManager() { return m_SaveManager; }
  ITagSystem& GetTagSystem() { return m_TagSystem; }
  CScreenshotTaker& GetScreenshotTaker() { return m_ScreenshotTaker; }

  // --- Frame step (host thread)
  static constexpr std::uint32_t kSyncPort = 1;
  static constexpr std::uint32_t kAudioPumpIntervalUs = 33000;
  // The logic task's job target when it is not pipelined (on a worker all the same).
  static constexpr std::uint32_t kLogicTargetNotPipelined = 2;
  // One step: starts the next logic frame when none is in flight, then renders; while the
  // logic is in flight it only pumps and yields for a millisecond. Never fails: a destroyed
  // window posts the quit message and returns.
  void RunFrameStep();
  // Requests frame pipelining; the manager follows at the end of the next step that starts
  // a logic task.
  void EnableFramePipelining(bool on) { m_Pipelining = on; }
  bool IsFramePipeliningRequested() const { return m_Pipelining; }
  // Whether the last logic task started with the pipelined (default asynchronous) target.
  bool WasLogicTaskPipelined() const { return m_LogicTaskPipelined; }
  // The frame's synchronisation point (logic idle): releases what was destroyed and, in the
  // full form, copies the logic side's frame data to the render side and empties the mesh
  // trash. Runs with the thread context cleared. Never fails.
  void SyncFramePhase(bool full);
  // Audio pumps run by frame steps (before the logic, or by the 33 ms rule), and the time of
  // the last one (microseconds of QueryTimeUs; 0 before any).
  std::uint64_t GetAudioPumps() const { return m_AudioPumps; }
  long long GetLastAudioPump() const { return m_LastAudioPump; }
  // Synchronisation points run by frame steps (full ones among them).
  std::uint64_t GetFrameSyncs() const { return m_FrameSyncs; }
  std::uint64_t GetFullFrameSyncs() const { return m_FullFrameSyncs; }
  int GetExitCode() const { return m_ExitCode; }
  // Headless stand-in for closing the window: the next step posts the quit message.
  // Posts WM_CLOSE to the game window (any thread); without a window it is closed at once.
  void ExitGame();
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
  std::uint64_t GetFramesCounter() const { return g_FramesCounter.load(); }
  std::uint64_t GetLogicFramesStarted() const { return m_LogicFramesStarted.load(); }
  std::uint64_t GetLogicFramesDone() const { return m_LogicFramesDone.load(); }
  std::uint64_t GetRenderedFrames() const { return m_RenderedFrames; }
  // Logic frames finished when the last render began.
  std::uint64_t GetLogicDoneAtLastRender() const { return m_LogicDoneAtLastRender; }

  // --- Engine-wide state of the loop
  // Replaces the clock (null restores the performance counter).
  static void SetTimeSource(TimeSource source);
  // --- Command line and settings files (CGameCommandLine.cpp, CGameSettings.cpp)
  // Records the command line and splits it into the argument vector (element 0 is the
  // host program's path outside the editor). "ini=" names the settings file.
  void SetCommandLine(const char* text);
  // The argument vector; null when there are no arguments.
  const char* const* GetCommandLineArgs() const;
  int GetCommandLineArgsCount() const { return static_cast<int>(m_Arguments.size()); }
  // The text after option `name` (a name ending in "=" takes the rest of its argument);
  // "" when the option is absent.
  std::string ParseCmdLineValue(const char* name) const;
  const std::string& GetSettingsFilePath() const { return m_SettingsFilePath; }
  // Reads the settings file and applies its keys; budgets, language and language pack go
  // to the out records (each may be null). A missing file changes nothing (false); a file
  // that does not parse is fatal.
  bool ApplyGameSettings(SGameStreamingBudgets* budgets, std::string* language, std::string* languagePack);
  const SGameConfig& GetGameConfig() const { return m_GameConfig; }
  // Brings the video settings to the current version; `settings` (or, when null, the
  // game's own record after a requested reset) gets the defaults first.
  void LoadStoredVideoSettings(SVideoSettings* settings);
  // Writes the game's video settings when they may be saved and changed; false when
  // nothing was written (not changed, saving not allowed, or the file did not open).
  bool SaveVideoSettings(const char* path);
  // The settings records for the console commands and the tools facade; null only when
  // they could not be allocated.
  CVideoSettings* GetVideoSettingsMutable() { return m_VideoSettings; }
  SGameAudioSettings* GetAudioSettingsMutable() { return m_AudioSettings; }
  // The user's settings files, written back after initialization.
  const std::string& GetAudioSettingsFile() const { return m_AudioSettingsFile; }
  const std::string& GetVideoSettingsFile() const { return m_VideoSettingsFile; }
  static long long QueryTimeUs();
  // Reference time of the constant-time-delta mode; 0 or negative = unset.
  static long long GetLastTickTime();
  static void SetLastTickTime(long long us);
  // The queue of console lines the tick drains; none by default.
  static void SetPendingConsoleLines(CPendingConsoleLines* lines);

  // --- State the tools facade reads and sets (tools)
  // The game's one extension object, made through the class factory by class name; a
  // second call does nothing. Nothing without a factory or for an unknown class (logged).
  void CreateExtensionObject(const char* className);
  // The extension object; null when none was made (or it has been destroyed since).
  IGSObject* GetExtensionObject() const;
  // Field of view in radians (0 until set).
  float GetFov() const { return m_ToolsFov; }
  void SetFov(float radians) { m_ToolsFov = radians; }
  // New base cameras take a 16:9 frustum width when set.
  bool GetWidescreenFrustum() const { return m_ToolsWidescreenFrustum; }
  void SetWidescreenFrustum(bool on) { m_ToolsWidescreenFrustum = on; }

 private:
  struct SFrameEndCall {
    IGSObject* m_Object;
    const CRTTIVoidMethod* m_Method;
  };

  static void LogicFrameTask(const void* params);
  void RunLogicTask();
  void RenderFrame();
  // The frame step's video-settings work: apply what changed, tell the listeners, save.
  void ApplyChangedVideoSettings();
  // The screenshot passes of a frame with a pending capture (thread context 2).
  void RenderScreenshotFrame();
  void RunFrameEndCalls();

  void ReadStartupDataFiles();
  void ReadStartupSwitches();
  void CheckFileSystem();
  bool StartOnline();
  void LoadResourcePacks();
  void WriteSettingsFiles();
  void ChooseRenderer();
  void StartAudio();
  void StartGui();
  void CheckInstallingChunk(int waitMs);
  void StartGameLogicInitialization();
  // With a real renderer that can trace rays: the tools' "VarlistEmsID" and "EmissiveFactor"
  // to the ray tracer (commands 3 and 4); nothing otherwise.
  void PassRayTracingMaterialValues();
  void ShutdownEngineServices();
  static void InitializeGameLogicTask(const void* params);
  static int RunLoadThread(SLoadModuleData* data);
  // Asks the installation for speech content that is missing (chunk known, not installing,
  // available to install): first in line, 5 s at full speed.
  void LocaleNudgeSpeechInstall(const char* id);
  // Sleeps through the installation sleep function (or really).
  static void InstallSleep(std::uint32_t milliseconds);
  void WaitForLoadThreads();
  // Destroys the levels module loading made (through the factory) and frees their worlds.
  void ReleaseOwnedLevels();
  static void RenderToBackbufferTask(const void* params);
  // The main viewport inside the back-buffer task: begins the renderer's frame, gathers and
  // submits it, ends it (thread context 2).
  void RenderMainViewport();
  // Presents the frame and advances the first-frame flag.
  void RenderEndOfFrame();
  bool LoadPackByShortName(const char* shortName, bool x, bool y, int kind);
  void ActivateWindow();
  void DeactivateWindow();
  static void OverlayPassTask(const void* params);
  void PreRenderLevels(SFrameRendering& frame);
  // Counters 0..8 and 12..14 from the renderer's and the engine's statistics.
  void FillEngineCounters(const SFrameRendering& frame);
  // Whether any ray-traced effect of the video settings is on.
  bool IsAnyRayTracingOn() const;
  static bool StartLoadThread(SLoadModuleData* data);

  IGame* m_HostGame = nullptr;
  std::vector<CLevel*> m_Levels;
  // --- Set by Initialize
  std::string m_CommandLine;
  std::string m_DataRoot;
  std::string m_OnlineProviders;
  std::vector<std::string> m_LoadedPacks;
  std::uint8_t m_RunMode = 0;
  std::uint8_t m_ContentRegion = 0;
  bool m_SetWorkingFolder = true;
  bool m_Initialized = false;
  // Frame pipelining requested (IGame::EnableFramePipelining); the editor entry clears it.
  bool m_Pipelining = true;
  HICON m_LargeIcon = nullptr;
  HICON m_SmallIcon = nullptr;
  HWND m_HostWindow = nullptr;
  HWND m_HostWindow2 = nullptr;
  std::int32_t m_KeepResources = 0;
  std::int32_t m_KeepResourcesDefault = 0;
  std::int32_t m_KeepResourcesRequest = 0;
  bool m_GuiStarted = false;
  bool m_GpuFxStarted = false;
  bool m_MouseUsed = true;
  std::int32_t m_ForcedController = 0;
  bool m_Ami = false;
  std::string m_TransferFingerprint;
  char m_SkuId[31] = {};
  std::int32_t m_ServiceLabel = 0;
  std::int32_t m_VcServiceLabel = 0;
  std::int32_t m_PlatformKind = 0;
  bool m_ShowOutpost = false;
  bool m_NoLightFx = false;
  bool m_NoSound = false;
  bool m_NoRender = false;
  bool m_RemoteSession = false;
  bool m_OwnsJobManager = false;
  bool m_RendererStarted = false;
  bool m_WindowCreated = false;
  bool m_OnlineStarted = false;
  bool m_ConsoleCommandsRegistered = false;
  bool m_JobStatsCommandRegistered = false;
  int m_JobThreadCount = 0;
  float m_ViewValues[3] = {0.f, 0.f, 0.f};
  LLAI::ILocomotionManager* m_LocomotionManager = nullptr;
  bp::BehaviorPlaceManager* m_BehaviorPlaceManager = nullptr;
  MeshPropertiesManager* m_MeshPropertiesManager = nullptr;
  bool m_NetEnvironmentAcquired = false;
  bool m_OwnsHierarchySync = false;
  std::string m_ForcedLanguage;
  // --- Data paths, locales and speech
  Mount::IMountHelper* m_MountHelper = nullptr;
  std::string m_RootDirectory;
  bool m_PatchingEnabled = false;
  char m_LocaleId[16] = {};
  char m_SpeechId[32] = {};
  char m_FallbackLocaleId[16] = {};
  char m_FallbackSpeechId[16] = {};
  std::string m_PendingSpeech;
  // --- Module loading
  float m_DefaultModuleStartTime = 0.f;
  std::string m_ModulePath;
  std::atomic<std::uint32_t> m_LoadThreadId{0};
  std::atomic<int> m_LoadsRunning{0};  // load threads not yet at their end
  bool m_ResetGameTimer = false;
  CLevel* m_LevelsByWorld[64] = {};
  std::vector<CLevel*> m_OwnedLevels;
  CLevel* m_ModuleLevel = nullptr;  // the level the running module load made, else null
  // --- Window
  bool m_WindowActive = false;
  bool m_WindowMoving = false;
  std::uint32_t m_MouseActivation = 0;
  bool m_SplashLooked = false;
  bool m_SplashFound = false;
  // Kept by the game so a title set before the window exists still reaches it.
  std::u16string m_WindowTitle = u"The Brand New Halverin Game";
  std::string m_OnlineCacheFolder;
  // --- Frame rendering
  std::uint32_t m_RenderCounter = 0;
  bool m_GameRenderingEnabled = true;
  bool m_FirstFrame = true;
  CCountersSystem* m_Counters = nullptr;
  float m_LodDistancesMultiplier = 1.f;
  float m_RayRangeMultiplier = 1.f;
  std::atomic<std::uint32_t> m_OverlayPasses{0};
  SConsoleLayout m_ConsoleLayout;
  int m_LayoutWidth = 0;
  int m_LayoutHeight = 0;
  CLevel* m_PreRenderingLevel = nullptr;
  SViewportRect m_MainViewport;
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
  // --- Frame step (pipe)
  bool m_LogicTaskPipelined = false;
  bool m_PipeliningSwitchedOn = false;  // this game turned the manager's pipelining on
  std::uint64_t m_AudioPumps = 0;
  std::uint64_t m_FrameSyncs = 0;
  std::uint64_t m_FullFrameSyncs = 0;
  std::vector<SFrameEndCall> m_FrameEnd;
  std::vector<SFrameEndCall>* m_FrameEndBatch = nullptr;  // the batch being called, if any
  std::atomic<std::uint64_t> m_LogicFramesStarted{0};
  std::atomic<std::uint64_t> m_LogicFramesDone{0};
  std::uint64_t m_RenderedFrames = 0;
  // Held around a background frame and while its settings change.
  mutable std::recursive_mutex m_FrameLock;
  std::atomic<bool> m_BackgroundRendering{false};
  bool m_BackgroundRenderBlocked = false;
  CLevel* m_BackgroundLevels[2] = {nullptr, nullptr};
  bool m_BackgroundUpdate[2] = {false, false};
  int m_BackgroundBudgetMs = 5;
  std::uint64_t m_BackgroundFramesRendered = 0;
  std::uint64_t m_LogicDoneAtLastRender = 0;
  // --- Command line and settings files (cn)
  std::vector<std::string> m_ArgumentTexts;
  std::vector<const char*> m_Arguments;  // into m_ArgumentTexts
  std::string m_SettingsFilePath = "game.ini";
  SGameConfig m_GameConfig;
  // --- Built with the game, destroyed in reverse order (g6)
  CSaveManager m_SaveManager;
  CTagSystem m_TagSystem;
  CScreenshotTaker m_ScreenshotTaker{"out/screenshots/", "screenshot", ".tga"};
  // --- Resource packs and online start-up (gd)
  CResourceLoadingRuntime* m_ResourceLoadingRuntime = nullptr;
  std::vector<CResourceDataPack*> m_PreloadedPacks;
  CGameOnlineStartup m_OnlineStartup;
  CGameClientStacks m_ClientStacks;
  bool m_PackCommandsRegistered = false;
  // --- Tools facade state (tools)
  // The extension object, looked up among the factory's live objects before it is handed
  // out, so a destroyed one is never answered.
  IGSObject* m_ExtensionObject = nullptr;
  float m_ToolsFov = 0.f;
  bool m_ToolsWidescreenFrustum = false;
};

// The engine's one game object and its host partner; null outside CreateGame..DestroyGame.
extern CGame* g_pGame;
extern IGame* g_pIGame;
