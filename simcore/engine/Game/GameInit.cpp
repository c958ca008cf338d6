// The game's start-up: CGame::Initialize and its editor entry, the engine core services it
// starts first, and the teardown of what they started. Headless on this platform: the
// window is the null window, the renderer the null renderer, audio the null back end and
// the online provider "null".
#include <strings.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/IoQueue.h"
#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/sentry/SentryApi.h"
#include "platform/basekit/text/Stringz.h"
#include "platform/win32/CommandLine.h"
#include "platform/win32/RemoteSession.h"
#include "platform/win32/Time.h"
#include "rendercore/Material/MatMgr.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/RendererStartup.h"
#include "rendercore/Renderer/RendererStatus.h"
#include "simcore/engine/AI/SyncActions/BehaviorPlaceManager.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Animations/CMonitor.h"
#include "simcore/engine/Audio/HighLevel/AudioStartup.h"
#include "simcore/engine/Audio/HighLevel/CVideoDecodeManager.h"
#include "simcore/engine/CBS/Light/CEnvprobeMgr.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Meshes/CoSkinnedMeshSystem.h"
#include "simcore/engine/CBS/Meshes/MeshPropertiesManager.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/ConsoleProfiler.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/ConsolePages.h"
#include "simcore/engine/Game/EngineJobs.h"
#include "simcore/engine/Game/SGameAudioSettings.h"
#include "simcore/engine/Game/SGameSettings.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/GamePackCommands.h"
#include "simcore/engine/Game/GameWindow.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Game/IProgressIndicator.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/Game/MountHelper.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/GpuFx/GpuFx_Manager.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Input/RgbLed.h"
#include "simcore/engine/Gui/CPackageManager.h"
#include "simcore/engine/Gui/UIStringManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/CTimeManager.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "simcore/engine/LLAI/CAIGenerator.h"
#include "simcore/engine/LLAI/CLocomotionManager.h"
#include "simcore/engine/RendererIntegration/CViewPresets.h"
#include "simcore/engine/Resources/AssetManager.h"
#include "simcore/engine/Resources/ClothRuntimeDataMgr.h"
#include "simcore/engine/Scene/CVoxelizerRuntimeMgr.h"
#include "simcore/engine/Scene/TOMemory.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
#include "simcore/Lobby/AppInfo.h"
#include "simcore/NetPlatform/NetPlatform.h"
#include "simcore/NetServices/DebugSettings.h"
#include "simcore/NetServices/DebugSocketPresets.h"
#include "simcore/NetServices/NetClientStack.h"
#include "simcore/NetServices/NetEnvironment.h"
#include "simcore/NetServices/ServicesConfig.h"

namespace {

const core::logger::LogCategory kGameInitFatal("Fatal");

std::atomic<std::int32_t> g_GameTitleId{0};
std::atomic<bool> g_GameLaunchedFromEditor{false};

bool RaiseHostThreadPriority() {
  // One step above normal: a lower nice value for this thread. Unprivileged processes may
  // not lower it.
  const long tid = syscall(SYS_gettid);
  return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), -1) == 0;
}
std::atomic<bool (*)()> g_GameRaisePriority{nullptr};
std::atomic<void (*)(int)> g_GameStartupWait{nullptr};
std::atomic<std::uint32_t> g_GameInputManagerFlags{0};

// The chunk the engine needs before anything plays; the start-up pushes it to the front
// while it is still installing.
constexpr const char* kInitRequiredChunk = "launch_movies";

void InitStartupWait(int ms) {
  if (void (*wait)(int) = g_GameStartupWait.load()) {
    wait(ms);
    return;
  }
  Sleep(static_cast<DWORD>(ms));
}

void InitNotifyHost(IGame* host, IGame::EStartupNotice notice, const char* file = nullptr) {
  if (host) host->OnStartupNotice(notice, file);
}

// The switch anywhere in the command line, case-insensitive.
bool InitHasSwitch(const std::string& line, const char* name) { return StrStrIA(line.c_str(), name) != nullptr; }

// The text after "name" up to the next blank; false when the switch is absent.
bool InitSwitchValue(const std::string& line, const char* name, std::string& out) {
  const char* at = StrStrIA(line.c_str(), name);
  if (!at) return false;
  at += std::strlen(name);
  const char* end = at;
  while (*end && *end != ' ' && *end != '\t') ++end;
  out.assign(at, end);
  return true;
}

// A small start-up data file cut to `maxChars`; empty when missing.
std::string InitReadSmallFile(const char* name, std::size_t maxChars) {
  std::string text;
  if (!fs::load_text_file(name, text)) return {};
  if (text.size() > maxChars) text.resize(maxChars);
  // Editors leave a line end behind; it is no part of the value.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// Base-10 value of a label file; 0 (logged) when it is no number.
std::int32_t InitParseLabel(const std::string& text, const char* file) {
  if (text.empty()) return 0;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) {
    SC_LOG_ERROR("Game: '{}' holds '{}', no number; using 0", file, text);
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

// "JobManagerPrintStats": the job manager's statistics; answers 0 (false) like every
// engine command that only prints.
ECommandError InitJobManagerPrintStats(CParamList&) {
  if (CJobManager* jobs = CJobManager::Get()) jobs->PrintStats();
  return ECommandError_Ok;
}

// Start-up reads its files synchronously. A start-up that fails part way must not leave
// the main I/O queue synchronous for whatever runs next in the process (a restart).
class InitIoQueueStartup {
 public:
  InitIoQueueStartup() { fs::set_main_io_queue_mode(fs::kIoQueueSynchronous); }
  ~InitIoQueueStartup() { Finish(); }
  InitIoQueueStartup(const InitIoQueueStartup&) = delete;
  InitIoQueueStartup& operator=(const InitIoQueueStartup&) = delete;
  void Finish() {
    if (m_Done) return;
    m_Done = true;
    fs::set_main_io_queue_mode(fs::kIoQueueAsynchronous);
  }

 private:
  bool m_Done = false;
};

[[noreturn]] void InitEndProcess(int code) {
  core::logger::close_log_file();
  std::exit(code);
}

}  // namespace

// --- Section: engine core

void CGame::SetRaiseThreadPriority(bool (*raise)()) { g_GameRaisePriority.store(raise); }
void CGame::SetStartupWait(void (*wait)(int ms)) { g_GameStartupWait.store(wait); }
std::uint32_t CGame::GetInputManagerFlags() { return g_GameInputManagerFlags.load(); }
CVarSet* CGame::GetVarSet() const { return CVarMgr::GetDefaultVarSet(); }

std::uint32_t CGame::InputManagerFlags(bool mouseUsed) {
  // The two further input options are never switched on here.
  return 255u - (mouseUsed ? 0u : 1u) - 128u - 64u;
}

std::string CGame::AudioApplicationName(const char* gameName, bool editor) {
  std::string name = gameName ? gameName : "";
  name += editor ? " :: Editor" : " :: Game";
  if (name.size() > 64) name.resize(64);
  return name;
}

std::uint16_t CGame::AudioSpanCount(const char* commandLine) {
  std::string value;
  if (!commandLine || !InitSwitchValue(commandLine, "/audio_span_count", value)) return 0;
  if (!value.empty() && value.front() == '=') value.erase(0, 1);
  char* end = nullptr;
  errno = 0;
  const unsigned long count = std::strtoul(value.c_str(), &end, 10);
  if (value.empty() || value.front() == '-' || *end != '\0' || errno == ERANGE || count > 0xFFFF) {
    SC_LOG_WARNING("Game: \"/audio_span_count\" needs a count of 0..65535, got '{}'; using 0", value);
    return 0;
  }
  return static_cast<std::uint16_t>(count);
}
std::int32_t CGame::GetTitleId() { return g_GameTitleId.load(); }
bool CGame::IsLaunchedFromEditor() { return g_GameLaunchedFromEditor.load(); }

bool CGame::QueryRemoteSession() {
  if (GetSystemMetrics(SM_REMOTESESSION) != 0) return true;
  HKEY key = nullptr;
  bool remote = false;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\", 0, KEY_READ, &key) ==
      kRegSuccess) {
    DWORD glassSession = 0;
    DWORD type = 0;
    DWORD size = sizeof(glassSession);
    DWORD ownSession = 0;
    // Only a 4-byte value counts: anything else says nothing about the session.
    if (RegQueryValueExA(key, "GlassSessionId", nullptr, &type, reinterpret_cast<BYTE*>(&glassSession), &size) ==
            kRegSuccess &&
        size == sizeof(glassSession) && ProcessIdToSessionId(GetCurrentProcessId(), &ownSession))
      remote = glassSession != ownSession;
  }
  if (key) RegCloseKey(key);
  return remote;
}

std::string CGame::CrashReportUserId(const std::string& platformName, unsigned long long id) {
  return platformName.empty() ? fmt::format("{}", id) : platformName;
}

void CGame::ParseGameOptions() { m_NoLightFx = InitHasSwitch(m_CommandLine, "/nolightfx"); }

void* CGame::InitializeEngine() {
  if (!m_MeshPropertiesManager) {
    m_MeshPropertiesManager = new MeshPropertiesManager();
    // A missing file keeps the default properties.
    m_MeshPropertiesManager->Initialize("mesh_properties.scr");
  }
  // The options are read by the start-up before this; a direct call reads them here.
  if (!m_NoLightFx) m_NoLightFx = InitHasSwitch(m_CommandLine, "/nolightfx");
  if (!m_NoLightFx) RgbLed::Initialize();
  m_RemoteSession = QueryRemoteSession();
  // g_UuidManager is a process-wide object: it exists before any game.
  ConsoleProfiler::Create();
  RegisterConsolePages();
  if (!g_pHierarchyElementSynchronizer) {
    new CHierarchyElementSynchronizer();  // installs itself as g_pHierarchyElementSynchronizer
    m_OwnsHierarchySync = true;
  }
  CoSkinnedMesh::GetSystemInstance().Initialize();
  m_JobThreadCount = CJobManager::ThreadCountFromCommandLine(m_CommandLine.c_str());
  if (!CJobManager::Get()) {
    if (!CJobManager::Create(m_JobThreadCount)) {
      SC_LOGC_FATAL(kGameInitFatal, "Failed to create JobManager.");
      return nullptr;
    }
    m_OwnsJobManager = true;
  }
  if (!m_JobStatsCommandRegistered)
    m_JobStatsCommandRegistered = CEngineConsole::Instance()->RegisterCommand(
        &InitJobManagerPrintStats, "JobManagerPrintStats", nullptr, 0, kvl::lstring(), nullptr, nullptr);
  if (!m_PackCommandsRegistered) m_PackCommandsRegistered = gamepacks::RegisterCommands(*CEngineConsole::Instance(), this);
  if (!m_Counters) {
    m_Counters = new (std::nothrow) CCountersSystem();
    // A missing file keeps the 15 "unnamed" counters.
    if (m_Counters) m_Counters->Configure("EngineCounters.scr");
  }
  enginejobs::SetMeshPrerenderBatchSize(48);
  if (CJobManager* jobs = CJobManager::Get()) enginejobs::RegisterEngineJobs(*jobs);
  // Engine-wide: a second start-up keeps what the first made.
  if (!g_game_timer) g_game_timer = new CTimeManager();
  CEnvprobeMgr::Create();
  CVoxelizerRuntimeMgr::Create();
  m_ViewValues[0] = 1.f;
  m_ViewValues[1] = 1.f;
  m_ViewValues[2] = 0.f;
  g_VideoDecodeManager.StartUp(m_SpeechId);
  Anim::CAnimFileManager::GetInstance().Initialize(0);
  Anim::CAnimFileManager::GetInstance().RegisterValueGenerator(LLAI::CAIGenerator::GetAIGenerator());
  // No live-coding agent runs on this platform: the locomotion manager gets no handle.
  if (!m_LocomotionManager) m_LocomotionManager = new LLAI::CLocomotionManager(nullptr);
  if (!m_BehaviorPlaceManager) m_BehaviorPlaceManager = new bp::BehaviorPlaceManager();
  return Anim::CMonitor::GetInstance(true);
}

int CGame::RendererStatusExitCode(int status) {
  switch (status) {
    case 1: return 0;
    // The renderer cannot run on this machine, or declined to start: the game ends, and
    // says so through its exit code.
    case 0: return 3;
    case -1: return 4;
    default:
      SC_LOGC_FATAL(kGameInitFatal, "FATAL ERROR Cannot initialize renderer");
      return 5;
  }
}

// --- Section: initialization

int CGame::Initialize(char* commandLine, int showCommand, HICON largeIcon, HICON smallIcon,
                      const Net::Services::Config& config, std::uint32_t, std::uint32_t,
                      IProgressIndicator* progress) {
  static_cast<void>(showCommand);
  InitIoQueueStartup ioQueue;
  if (commandLine) {
    m_CommandLine = commandLine;
    SetCommandLine(commandLine);
  }
  ReadStartupDataFiles();
  // The game settings file: streaming budgets, the settings language, production options.
  SGameStreamingBudgets budgets;
  std::string settingsLanguage;
  std::string languagePack;
  ApplyGameSettings(&budgets, &settingsLanguage, &languagePack);

  // "default" stands for every provider in order of preference.
  m_OnlineProviders = config.m_Providers == "default" ? "steam,eos,kem,null" : config.m_Providers;
  if (m_OnlineProviders.empty()) {
    SC_LOGC_FATAL(kGameInitFatal, "Net_Config failed");
    return 1;
  }
  m_OnlineCacheFolder = fmt::format("{}/{}", fs::get_default_out_path(), "-EpicOnlineServicesCache");
  CGameOnlineStartup::SGameValues online;
  online.m_CommandLine = m_CommandLine;
  online.m_TitleId = static_cast<std::uint32_t>(GetTitleId());
  online.m_ServiceLabel = m_ServiceLabel;
  online.m_VoiceChatServiceLabel = m_VcServiceLabel;
  // The game answers the lobby's callbacks through its client stacks.
  online.m_LobbyCallback = &m_ClientStacks;
  m_ClientStacks.SetHostGame(m_HostGame);
  // The online layer gets the expanded list, so "default" reaches the "null" provider.
  Net::Services::Config expanded = config;
  expanded.m_Providers = m_OnlineProviders;
  if (!m_OnlineStartup.Configure(expanded, online)) {
    SC_LOGC_FATAL(kGameInitFatal, "Net_Config failed");
    return 1;
  }
  if (m_OnlineProviders.find("steam") != std::string::npos)
    m_PlatformKind = 1;
  else if (m_OnlineProviders == "eos")
    m_PlatformKind = 2;

  bool (*raise)() = g_GameRaisePriority.load();
  if (!(raise ? raise() : RaiseHostThreadPriority()))
    SC_LOG_WARNING("Game: could not raise the main thread's priority; running at normal priority");
  cbs::GetPrefabManager().Initialize();

  if (m_DataRoot.empty()) {
    std::error_code error;
    m_DataRoot = std::filesystem::current_path(error).string();
  }
  m_SetWorkingFolder = !InitHasSwitch(m_CommandLine, "--wd");
  if (m_RunMode == 0 && m_SetWorkingFolder) {
    // The host module's folder, as a game executable started from anywhere expects.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(exe.parent_path(), error);
    if (error) SC_LOG_WARNING("Game: could not enter the program's folder ({}); staying", error.message());
  }
  std::string value;
  if (InitSwitchValue(m_CommandLine, "-show_outpost=", value)) m_ShowOutpost = std::atoi(value.c_str()) != 0;
  ParseGameOptions();
  // Enumerations read from scripts are read afresh for this game.
  rtti::ReloadDynamicEnums();
  cbs::GetPrefabManager().DiscoverPrefabsImplementedInCpp();
  UIStringManager::Create();
  if (CGame::GetScriptManager()) CGame::GetScriptManager()->SetGame(m_HostGame);

  InitializeEngine();
  // The editor shows localized texts from the start.
  if (m_RunMode == kRunModeEditor) LoadStringz();
  CheckFileSystem();
  ReadStartupSwitches();

  if (!StartOnline()) {
    SC_LOGC_FATAL(kGameInitFatal, "Net_StartUp failed");
    return 1;
  }
  {
    std::string userName;
    unsigned long long userId = 0;
    const Net::Services::Instance* services = m_OnlineStartup.GetServices();
    if (services && services->GetLocalUser(userName, userId))
      engine::sentry::sentry_api::set_user_id(CrashReportUserId(userName, userId));
  }
  SelectLanguages(settingsLanguage.c_str(), "");

  // Data authentication: nothing to verify without a mount helper or in the editor.
  if (m_RunMode != kRunModeEditor && m_MountHelper && !m_MountHelper->AuthenticateData()) {
    SC_LOG_ERROR("Game data corrupted: The game cannot start because your game data appear to be corrupted!");
    SC_LOGC_FATAL(kGameInitFatal, "Data authentication failed");
    return 1;
  }

  // Resources: the runtime exists before the renderer, which loads through it.
  CreateResourceLoadingRuntime();
  InitNotifyHost(m_HostGame, IGame::EStartupNotice::PacksToUse);

  if (m_VideoSettings) {
    // A missing or broken file gives the defaults, which are then saved.
    if (!m_VideoSettings->GetCurrent().Load(m_VideoSettingsFile.c_str())) {
      m_VideoSettings->GetCurrent().LoadDefaults(-1, m_VideoSettings->GetCmdLine());
      m_VideoSettings->SetChanged(true);
    }
  }

  ChooseRenderer();

  SRendererStartupArgs renderArgs;
  renderArgs.m_NoRender = InitHasSwitch(m_CommandLine, "/norender");
  renderArgs.m_Editor = m_RunMode == kRunModeEditor;
  renderArgs.m_Vsm = InitHasSwitch(m_CommandLine, "/vsm");
  renderArgs.m_Window = m_HostWindow;
  renderArgs.m_TextureStreamMem = budgets.m_TextureStreamMem;
  renderArgs.m_AsyncTextureStreamMem = budgets.m_AsyncTextureStreamMem;
  renderArgs.m_TemporalTexturePreallocMem = budgets.m_TemporalTexturePreallocMem;
  renderArgs.m_HSMsCount = budgets.m_HSMsCount;
  m_NoRender = renderArgs.m_NoRender;
  const int exitCode = RendererStatusExitCode(r_Initialize(renderArgs));
  if (exitCode != 0) {
    SC_LOG_ERROR("Game: the renderer did not start; ending with exit code {}", exitCode);
    // The online services and the workers stop before the process ends.
    r_Shutdown();
    ShutdownEngineServices();
    InitEndProcess(exitCode);
  }
  m_RendererStarted = true;
  if (g_pRenderer && !g_pRenderer->IsNullRenderer() && m_VideoSettings) {
    // A monitor that is gone since the settings were stored falls back to the first.
    RendererAPI::SDeviceInfo device;
    RendererAPI::RGetDeviceInfo(device);
    if (m_VideoSettings->GetCurrent().GetMonitorIndex() >= device.m_OutputCount)
      m_VideoSettings->GetCurrent().SetMonitorIndex(0);
  }
  // The stored settings are brought to this build's version on every renderer (the device
  // checks inside run only on a real one) before the window is made from them.
  if (m_VideoSettings) LoadStoredVideoSettings(nullptr);
  if (g_pRenderer && !g_pRenderer->IsNullRenderer() && g_game_timer)
    g_pRenderer->SetInitialTime(g_game_timer->GetGameTime());
  // The headless run keeps the system report and the user's audio settings: the crash
  // reporter and the settings written back below need them even without a real renderer.
  ReportSystemInformation();
  if (m_AudioSettings) m_AudioSettings->Load(m_AudioSettingsFile.c_str());
  if (g_pRenderer && !g_pRenderer->IsNullRenderer()) InitNotifyHost(m_HostGame, IGame::EStartupNotice::RendererReady);

  m_LargeIcon = largeIcon;
  m_SmallIcon = smallIcon;
  m_NoSound = InitHasSwitch(m_CommandLine, "/nosound");
  StartAudio();
  StartGui();
  GpuFx_Manager::Create();
  m_GpuFxStarted = true;
  if (!m_NetEnvironmentAcquired) {
    Net::AcquireEnvironment();
    m_NetEnvironmentAcquired = true;
  }
  Lobby::GetAppInfo().m_Language = GetLocaleID() ? GetLocaleID() : "";
  Lobby::GetAppInfo().m_DataRoot = m_DataRoot;
  if (m_RunMode != kRunModeEditor) {
    InitNotifyHost(m_HostGame, IGame::EStartupNotice::TelemetryBegin);
    InitNotifyHost(m_HostGame, IGame::EStartupNotice::TelemetrySettings);
    InitNotifyHost(m_HostGame, IGame::EStartupNotice::TelemetryEvents, "telemetry_events.scr");
  }
  // A game without a variable list runs on the renderer's defaults.
  if (fs::exists("varlist.scr")) CVarMgr::LoadScripted("varlist.scr", GetVarSet());
  if (gui::CManager* gui = gui::CManager::Get()) gui->OnVarlistLoaded();

  if (progress) progress->SetStatusText("Initializing renderer...");
  // Game mode owns its window; the editor draws into the host's.
  if (m_RunMode == 0) {
    CreateGameWindow();
    if (!m_VideoSettings || !m_VideoSettings->SetUpWindow(gamewindow::FindGameWindow(this), false, 0)) {
      SC_LOGC_FATAL(kGameInitFatal, "Fatal error! Cannot initialize renderer (see crash.log for details)");
      return 1;
    }
    RendererAPI::SDeviceInfo device;
    RendererAPI::RGetDeviceInfo(device);
    CViewPresets::Get()->Init(device);
    CViewPresets::Get()->RegisterViewport(0);
  }
  g_GameInputManagerFlags.store(InputManagerFlags(m_MouseUsed));
  cloth::CreateClothRuntimeDataMgr();

  if (progress) progress->SetStatusText("Loading resources...");
  if (m_RunMode == 0) {
    LoadResourcePacks();
    // No resource-language option exists: the resources are in the speech language.
    GetAssetManager()->SetResourceLanguage(m_SpeechId);
  }
  if (m_ResourceLoadingRuntime) m_ResourceLoadingRuntime->LoadResources();
  // The keep-resources request takes effect once the resources are loaded.
  if (m_KeepResourcesRequest != m_KeepResources) KeepResources(m_KeepResourcesRequest);

  if (m_RunMode != kRunModeEditor) {
    GetInstallationManager()->Reset();
    CheckInstallingChunk(5000);
  }
  gui::CPackageManager::CreateDefaultPackage();
  InitNotifyHost(m_HostGame, IGame::EStartupNotice::DefaultPackageReady);
  if (m_RunMode != kRunModeEditor) CheckInstallingChunk(10000);

  // A pending speech switches once its install chunk is known; otherwise it is dropped.
  if (!m_PendingSpeech.empty()) {
    const std::string chunk = "speech_lang_" + m_PendingSpeech;
    if (GetInstallationManager()->FindChunkByName(chunk.c_str())) {
      // A copy: a successful switch clears the pending id under the call.
      const std::string pending = m_PendingSpeech;
      GetInstallationManager()->PrioritizeChunk(chunk.c_str());
      SetSpeechID(pending.c_str(), true);
    } else {
      SC_LOG_INFO("Game: pending speech '{}' has no install chunk; dropped", m_PendingSpeech);
      m_PendingSpeech.clear();
    }
  }
  CEngineConsole::Instance()->Initialize();
  // The installation manager started with the null provider above; its monitor panel joins
  // the console now that the console is ready.
  if (m_RunMode != kRunModeEditor) {
    GetInstallationManager()->CreateInstallationMonitor();
    ApplyDebugSocketPresets(LoadDebugSocketPresets("DebugSocketPresets.scr"), m_HostGame);
  }
  cbs::CComponentSystemManager::RegisterCommands(*CEngineConsole::Instance());
  m_ConsoleCommandsRegistered = true;
  g_GameScriptConsole.Initialize();
  WriteSettingsFiles();
  InitNotifyHost(m_HostGame, IGame::EStartupNotice::StartupDone);
  // The network debug switches start off, with the default time-out.
  Net::SDebugSettings& netDebug = Net::GetDebugSettings();
  netDebug.m_Switch3 = false;
  netDebug.m_Switch4 = false;
  netDebug.m_TimeoutMs = 10000;
  Net::Repl::CReplicatorsManager::ResetDefaults();

  if (progress) progress->SetStatusText("Initializing game logic...");
  StartGameLogicInitialization();
  // The common packs follow the game-logic start (they wait for no input manager here).
  LoadCommonPacks();
  PassRayTracingMaterialValues();
  TOMemory::InitializePools();
  ioQueue.Finish();
  m_Initialized = true;
  return 0;
}

void CGame::PassRayTracingMaterialValues() {
  if (!g_pRenderer || g_pRenderer->IsNullRenderer() || !g_pRenderer->IsDxrtSupported()) return;
  ITools* tools = GetTools();
  if (!tools) return;
  // Bytes 2 and 1 of each value are what the ray tracer's material commands take.
  struct SValue {
    const char* m_Name;
    int m_Command;
  };
  static constexpr SValue kValues[] = {{"VarlistEmsID", RendererAPI::EDXRTCommand::EmsVarlistId},
                                       {"EmissiveFactor", RendererAPI::EDXRTCommand::EmissiveFactor}};
  for (const SValue& value : kValues) {
    const std::uint32_t bits = static_cast<std::uint32_t>(tools->GetVarInt(value.m_Name, m_HostGame));
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8)};
    RendererAPI::RDXRTCommand(value.m_Command, bytes);
  }
}

bool CGame::InitializeEditor(HWND window, HWND secondWindow, IProgressIndicator* progress) {
  m_HostWindow = window;
  m_HostWindow2 = secondWindow;
  m_RunMode = kRunModeEditor;
  if (m_HostGame) m_HostGame->SetRunMode(kRunModeEditor);
  m_Pipelining = false;
  Net::Services::Config config;
  config.m_Providers = "null";
  config.m_DefaultHost = "127.0.0.1";
  config.m_DefaultPort = 6547;
  // Success is 0: a completed start must not read as a failure.
  return Initialize(GetCommandLineA(), 0, nullptr, nullptr, config, 0, 0, progress) == 0;
}

void CGame::ReadStartupDataFiles() {
  const std::string sku = InitReadSmallFile("sku_id", 30);
  std::memset(m_SkuId, 0, sizeof(m_SkuId));
  std::memcpy(m_SkuId, sku.data(), sku.size());
  m_ServiceLabel = InitParseLabel(InitReadSmallFile("service_label", 5), "service_label");
  m_VcServiceLabel = InitParseLabel(InitReadSmallFile("vc_service_label", 5), "vc_service_label");
  g_GameTitleId.store(std::atoi(InitReadSmallFile("title_id", 16).c_str()));
  m_TransferFingerprint = InitReadSmallFile("transfer_fp", 64);
  // Exact comparison: "de" is no German SKU.
  m_ContentRegion = 0;
  if (sku == "DE") m_ContentRegion = 1;
  if (sku == "JP" || IsContentRegionForced()) m_ContentRegion = 2;
}

void CGame::CheckFileSystem() {
  if (!fs::is_initialized()) {
    SC_LOG_ERROR("The game filesystem failed to initialize. The game will now exit.");
    SC_LOGC_FATAL(kGameInitFatal, "FileSystem initialization failed!");
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(fs::get_default_out_path(), error);
  std::string pattern = std::string(fs::get_default_out_path()) + "/checkXXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    SC_LOG_ERROR("Cannot write in the game folder. You don't have write permission!");
    SC_LOGC_FATAL(kGameInitFatal, "FileSystem write check failed!");
    return;
  }
  close(fd);
  std::filesystem::remove(pattern, error);
}

void CGame::ReadStartupSwitches() {
  m_Ami = InitHasSwitch(m_CommandLine, "-ami");
  if (InitHasSwitch(m_CommandLine, "/keep_resources")) m_KeepResourcesRequest = 1;
  m_KeepResourcesDefault = m_KeepResourcesRequest;
  if (InitHasSwitch(m_CommandLine, "-grs")) SetGameplayRecording(true);
  m_MouseUsed = !InitHasSwitch(m_CommandLine, "/no_mouse");
  g_GameLaunchedFromEditor.store(InitHasSwitch(m_CommandLine, "-launched_from_editor"));
  // Tested in this order, so the later entry wins whatever the command line's order.
  static constexpr struct {
    const char* m_Switch;
    std::int32_t m_Pad;
  } kControllerSwitches[] = {{"-controller_Xbox360", 1},    {"-controller_XboxOne", 2},
                             {"-controller_DualShock4", 4}, {"-controller_DualShock5", 5},
                             {"-controller_PSVita", 6},     {"-controller_DualShock3", 3}};
  for (const auto& entry : kControllerSwitches)
    if (InitHasSwitch(m_CommandLine, entry.m_Switch)) m_ForcedController = entry.m_Pad;
  std::string value;
  if (InitSwitchValue(m_CommandLine, "-forced_lang=", value) && !value.empty()) m_ForcedLanguage = value;
}

bool CGame::StartOnline() {
  // Only the "null" provider can start here; a list without it fails (the online layer
  // says which list).
  if (!m_OnlineStartup.Start()) return false;
  m_OnlineStarted = true;
  if (m_HostGame)
    m_HostGame->SetOnlineObjects(m_OnlineStartup.GetPlatform(), m_OnlineStartup.GetServices(),
                                 m_OnlineStartup.GetFrame());
  SC_LOG_INFO("Game: online services started ('{}')", m_OnlineProviders);
  return true;
}

void CGame::LoadResourcePacks() {
  // No pack format is readable yet: every pack reports "not loaded" and the game runs on
  // the loose files of its mounted folders.
  static constexpr const char* kPacks[] = {"engine",   "assets_1", "assets_2", "assets_3", "assets_4",
                                           "assets_5", "assets_6", "assets_7", "assets_8"};
  m_LoadedPacks.clear();
  std::string names;
  for (const char* pack : kPacks) names += names.empty() ? pack : std::string(", ") + pack;
  SC_LOG_INFO("Game: resource packs not loaded: {}", names);
}

void CGame::ChooseRenderer() {
  renderer_status::Reset();
  const bool dx11 = InitHasSwitch(m_CommandLine, "/dx11") || InitHasSwitch(m_CommandLine, "-dx11");
  // The stored video settings name no renderer here, so only the switches ask for 12.
  const bool dx12 = InitHasSwitch(m_CommandLine, "/dx12") || InitHasSwitch(m_CommandLine, "-dx12");
  if (dx12 && !dx11) renderer_status::MarkDx12Usage();
  if (!InitHasSwitch(m_CommandLine, "/force_dx12_shaders")) renderer_status::MarkUseDx11ShadersOnDx12();
}

void CGame::StartAudio() {
  const bool asyncIo = InitHasSwitch(m_CommandLine, "/audio_async_io");
  const std::uint16_t spanCount = AudioSpanCount(m_CommandLine.c_str());
  const bool nullBackEnd = m_NoSound || (m_AudioSettings && !m_AudioSettings->m_EventSystemEnabled);
  Audio::SAudioStartupDesc desc;
  // No audio configuration names a back end here, so the kind stays 0 (1 would be "WWISE").
  desc.m_BackEnd = 0;
  const std::string appName = AudioApplicationName(m_GameDirectory.c_str(), m_RunMode == kRunModeEditor);
  std::memcpy(desc.m_ApplicationName, appName.data(), appName.size());
  std::memcpy(desc.m_Language, m_SpeechId, strnlen(m_SpeechId, 3));
  desc.m_SpanCount = spanCount;
  desc.m_AsyncIo = asyncIo;
  Audio::EventSystem* audio = Audio::CreateAudioEventSystem(nullBackEnd);
  if (audio->Start(desc) != 0) {
    SC_LOG_INFO("Game: the audio back end did not start; running on the null back end");
    audio->ShutDown();
    audio = Audio::CreateAudioEventSystem(true);
    audio->Start(desc);
  }
  // The configuration names no audio package and no audio world exists yet: nothing more
  // to load.
}

void CGame::StartGui() {
  // Language 15 of the game's language table is Arabic.
  const char* locale = GetLocaleID();
  gui::CManager::SetIsArabic(locale && strcasecmp(locale, "Ar") == 0);
  gui::CManager::SetLanguageDependantRules(locale);
  gui::CManager* manager = gui::CManager::Create(g_pRenderer, m_HostGame);
  if (m_HostGame) manager->SetDefaultFont(m_HostGame->GetDefaultGuiFont(), m_HostGame->GetDefaultGuiFontStyle());
  m_GuiStarted = true;
}

void CGame::CheckInstallingChunk(int waitMs) {
  InstallationManager* installation = GetInstallationManager();
  // Availability 2: the chunk still installs; it goes first while the game waits for it.
  if (!installation->FindChunkByName(kInitRequiredChunk) || installation->GetChunkAvailability(kInitRequiredChunk) != 2)
    return;
  installation->PrioritizeChunk(kInitRequiredChunk);
  installation->SetProviderMode(EInstallPriority::PrioritizeInstall);
  InitStartupWait(waitMs);
  installation->SetProviderMode(EInstallPriority::PrioritizeGame);
}

void CGame::WriteSettingsFiles() {
  // The settings the game runs with, so the next start reads them back.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(m_VideoSettingsFile).parent_path(), error);
  // Unchanged settings are not written again.
  if (m_VideoSettings && m_VideoSettings->IsChanged() && !SaveVideoSettings(m_VideoSettingsFile.c_str()))
    SC_LOG_ERROR("Game: could not save the video settings to '{}'", m_VideoSettingsFile);
  if (m_AudioSettings && !m_AudioSettings->SaveAs(m_AudioSettingsFile.c_str()))
    SC_LOG_ERROR("Game: could not save the audio settings to '{}'", m_AudioSettingsFile);
}

void CGame::InitializeGameLogicTask(const void* params) {
  CGame* game = static_cast<CGame*>(const_cast<void*>(params));
  // Storage, prefabs and replication objects join here with their subsystems.
  game->m_LogicInFlight.store(false, std::memory_order_release);
}

void CGame::StartGameLogicInitialization() {
  m_LogicInFlight.store(true, std::memory_order_release);
  if (CJobManager* jobs = CJobManager::Get()) {
    void* params[1] = {this};
    jobs->RunTasks([](const CJobManager::CTaskParams& p) { InitializeGameLogicTask(p.m_pData); }, params, 1, 3,
                   kGameLogicInitPort, 0, CJobManager::FTaskTarget::DEFAULT_ASYNC);
  } else {
    InitializeGameLogicTask(this);
  }
}

void CGame::ShutdownEngineServices() {
  // The services below are torn down under the logic task's feet otherwise (a game deleted
  // without DestroyObject never waited for it).
  WaitForPipelineThreads();
  WaitForLoadThreads();
  if (CJobManager* jobs = CJobManager::Get()) jobs->WaitOnPort(kGameLogicInitPort);
  ReleaseComponentSystemCallsPage();
  if (m_MeshPropertiesManager) {
    m_MeshPropertiesManager->Shutdown();
    delete m_MeshPropertiesManager;
    m_MeshPropertiesManager = nullptr;
  }
  if (m_RendererStarted) {
    r_Shutdown();
    m_RendererStarted = false;
  }
  if (m_OnlineStarted || m_OnlineStartup.IsConfigured()) {
    m_OnlineStartup.Shutdown();
    if (m_HostGame) m_HostGame->SetOnlineObjects(nullptr, nullptr, nullptr);
  }
  m_OnlineStarted = false;
  gamewindow::DestroyGameWindow(this);
  m_WindowCreated = false;
  if (m_GuiStarted) {
    gui::CPackageManager::DestroyDefaultPackage();
    gui::CManager::Destroy();
    m_GuiStarted = false;
  }
  if (m_GpuFxStarted) {
    GpuFx_Manager::Destroy();
    m_GpuFxStarted = false;
  }
  if (m_NetEnvironmentAcquired) {
    Net::ReleaseEnvironment();
    m_NetEnvironmentAcquired = false;
  }
  g_VideoDecodeManager.ShutDown();
  Audio::DestroyAudioEventSystem();
  cloth::DestroyClothRuntimeDataMgr();
  RgbLed::ShutDown();
  CViewPresets::Get()->Reset();
  // The animation manager is process-wide: a later game must not inherit this one's keep.
  if ((m_KeepResources & 1) != 0) {
    Anim::CAnimFileManager::GetInstance().PopKeepAllResources();
    MatMgr::DeleteWhenReleased(true);
    m_KeepResources &= ~1;
  }
  // A later game of this process reads the install chunks afresh; the console outlives the
  // game, so the monitor panel leaves it here.
  if (m_RunMode != kRunModeEditor) {
    GetInstallationManager()->DestroyInstallationMonitor();
    GetInstallationManager()->Clear();
  }
  DestroyResourceLoadingRuntime();
  // The console outlives the game: a later game registers its commands again.
  if (m_PackCommandsRegistered) {
    gamepacks::UnregisterCommands(*CEngineConsole::Instance());
    m_PackCommandsRegistered = false;
  }
  if (m_JobStatsCommandRegistered) {
    CEngineConsole::Instance()->UnregisterCommand(&InitJobManagerPrintStats);
    m_JobStatsCommandRegistered = false;
  }
  if (m_ConsoleCommandsRegistered) {
    cbs::CComponentSystemManager::UnregisterCommands(*CEngineConsole::Instance());
    m_ConsoleCommandsRegistered = false;
  }
  Mount::DestroyMountHelper(m_MountHelper);
  m_MountHelper = nullptr;
  // A later game of this process reads the voice-over table afresh.
  ResetSupportedLanguages();
  // The engine start-up's last steps are undone first.
  delete m_BehaviorPlaceManager;
  m_BehaviorPlaceManager = nullptr;
  delete m_LocomotionManager;
  m_LocomotionManager = nullptr;
  CVoxelizerRuntimeMgr::Destroy();
  CEnvprobeMgr::Destroy();
  delete g_game_timer;
  g_game_timer = nullptr;
  delete m_Counters;
  m_Counters = nullptr;
  CoSkinnedMesh::GetSystemInstance().Destroy();
  if (m_OwnsJobManager) {
    CJobManager::Destroy();
    // The next manager starts with an empty job table.
    enginejobs::ResetEngineJobs();
    m_OwnsJobManager = false;
  }
  if (m_OwnsHierarchySync) {
    // Control objects are gone by now; nothing queues into it any more.
    delete g_pHierarchyElementSynchronizer;
    m_OwnsHierarchySync = false;
  }
  UIStringManager::Destroy();
  TOMemory::DestroyPools();
}
