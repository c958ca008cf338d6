// Rendering one frame while the logic computes the next: the main viewport's set-up, the
// render-to-back-buffer task, the level pre-render with its overlay pass, the safe point,
// the screenshot passes and the LOD multiplier. The null renderer draws nothing; the order
// and the bookkeeping are those of a real back end.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "platform/win32/Time.h"
#include "rendercore/Font/CTTFMapInfo.h"
#include "rendercore/Postprocess/CPPManager.h"
#include "rendercore/Renderer/CBaseCamera.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SFrameRendering.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "rendercore/Renderer/WindComputeRenderManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Light/CEnvprobeMgr.h"
#include "simcore/engine/CBS/Placer/CoLodByDistance.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/Game/CVideoSettings.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GpuFx/GpuFx_Manager.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/CoRenderingSettings.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/Scene/CTinyObjectsEx.h"
#include "simcore/engine/Scene/CVoxelizerRuntimeMgr.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

namespace {

constexpr int kMainViewport = 0;
constexpr std::uint32_t kSyncPort = 1;
// The overlay pass's port and wait mode, and the flags of a render task.
constexpr std::uint32_t kOverlayPort = 112;
constexpr std::uint32_t kOverlayMode = 4;
constexpr std::uint32_t kRenderTaskFlags = 1u << 28;

// What the overlay pass task is given: the game and the frame it draws over.
struct SOverlayPassArgs {
  CGame* m_Game;
  const SFrameRendering* m_Frame;
};

void RenderWaitOnPort(std::uint32_t port) {
  if (CJobManager* jobs = CJobManager::Get()) jobs->WaitOnPort(port, 4);
}

// The main viewport's post-processing script: the first of `levels` carrying the
// post-process mark decides (a script forced on the viewport wins over the level's own);
// "backgroundRendering" when none qualifies, its script is empty or setting it fails.
void RenderChoosePostProcessScript(CLevel* const* levels, std::size_t count) {
  if (!g_pPostProcess) return;
  const char* chosen = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    CLevel* level = levels[i];
    if (!level || !level->HasPostProcessMark()) continue;
    const char* forced = g_pPostProcess->GetForcedScript(kMainViewport);
    chosen = forced && *forced ? forced : level->GetPostProcessScript().c_str();
    break;
  }
  if (!chosen || !*chosen || !g_pPostProcess->SetScript(kMainViewport, chosen))
    g_pPostProcess->SetScript(kMainViewport, "backgroundRendering");
}

}  // namespace

// --- Section: background rendering

void CGame::SetBackgroundRendering(bool on, CLevel* first, CLevel* second, bool updateFirst, bool updateSecond,
                                   int budgetMs) {
  std::lock_guard<std::recursive_mutex> lock(m_FrameLock);
  if (on == IsBackgroundRender()) return;
  m_BackgroundLevels[0] = first;
  m_BackgroundLevels[1] = second;
  m_BackgroundUpdate[0] = updateFirst;
  m_BackgroundUpdate[1] = updateSecond;
  m_BackgroundBudgetMs = budgetMs < 6 ? 5 : budgetMs;
  // Switching off happens under the frame lock, so no background frame is half drawn; the
  // null renderer has no GPU work to wait for.
  m_BackgroundRendering.store(on, std::memory_order_release);
  SC_LOG_INFO("Game: background rendering {}", on ? "on" : "off");
}

void CGame::SetBackgroundRenderBlocked(bool blocked) {
  std::lock_guard<std::recursive_mutex> lock(m_FrameLock);
  m_BackgroundRenderBlocked = blocked;
}

bool CGame::IsBackgroundLevel(const CLevel* level) const {
  if (!level || !IsBackgroundRender()) return false;
  std::lock_guard<std::recursive_mutex> lock(m_FrameLock);
  return level == m_BackgroundLevels[0] || level == m_BackgroundLevels[1];
}

void CGame::RenderBackgroundFrame() {
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  bool on = false;
  int budget = 0;
  {
    // Held for the whole frame: the tick's GUI frame never overlaps a background frame.
    std::lock_guard<std::recursive_mutex> lock(m_FrameLock);
    on = IsBackgroundRender();
    budget = m_BackgroundBudgetMs;
    CLevel* const levels[2] = {m_BackgroundLevels[0], m_BackgroundLevels[1]};
    for (CLevel* level : levels)
      if (level) level->BeginBackgroundFrame();
    if (on && !m_BackgroundRenderBlocked) {
      // Only the first background level chooses the script.
      RenderChoosePostProcessScript(levels, 1);
      if (g_pPostProcess) g_pPostProcess->Commit(kMainViewport);
      // Without a renderer no frame begins.
      if (g_pRenderer) g_pRenderer->SetRenderTaskFlags(kRenderTaskFlags);
      if (g_pRenderer && g_pRenderer->BeginFrame(g_pRenderer->GetMainOutput(), nullptr) != 0) {
        ++m_BackgroundFramesRendered;
        if (m_HostGame) m_HostGame->OnBackgroundFrame();
        SFrameRendering record;
        record.m_ViewportId = kMainViewport;
        record.m_Frame = g_pRenderer->GetCurrentFrameIndex();
        for (int i = 0; i < 2; ++i) {
          CLevel* level = levels[i];
          if (!level) continue;
          if (level->IsMainLevel() && level->GetVarSet()) {
            CVarMgr::ExecuteFrameScript(level->GetVarSet());
            record.m_VarSet = level->GetVarSet();
          }
          if (m_BackgroundUpdate[i]) level->PreUpdateFrame();
          level->RunRenderSync();
          level->PrepareRender();
          level->RenderInto(&record);
        }
        if (!record.m_VarSet) record.m_VarSet = CVarMgr::GetDefaultVarSet();
        if (gui::CManager* gui = gui::CManager::Get()) {
          gui->Frame(true);
          gui->SyncFrameRender_SafePhase();
          gui->PreRender(&record, 0);
        }
        g_pRenderer->RenderRequestExecute(&record);
        g_pRenderer->EndFrame();
        g_pRenderer->Present(nullptr, nullptr);
        RendererAPI::RWinDXCommandStreamCommand(1, nullptr);
        RendererAPI::RWinDXCommandStreamCommand(0, nullptr);
      } else {
        for (int i = 0; i < 2; ++i)
          if (levels[i] && m_BackgroundUpdate[i]) levels[i]->PreUpdateFrame();
      }
      if (m_ResourceLoadingRuntime) m_ResourceLoadingRuntime->Update();
    }
    for (CLevel* level : levels)
      if (level) level->EndBackgroundFrame();
  }
  if (on) Sleep(static_cast<DWORD>(budget));
  g_ThreadContextManager.SetThreadContext(savedContext);
}

// --- Section: main viewport

void CGame::RenderFrame() {
  m_LogicDoneAtLastRender = m_LogicFramesDone.load(std::memory_order_acquire);
  ++m_RenderedFrames;
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  // Matrices stamped in an earlier frame now count as the previous frame's.
  ++CoWorldXform::m_GlobalFrameStamp;
  g_ThreadContextManager.SetThreadContext(0);
  ++m_RenderCounter;
  SetUpMainViewport(0, 0, g_pRenderer ? g_pRenderer->GetWidth() : 0, g_pRenderer ? g_pRenderer->GetHeight() : 0);
  if (g_pPostProcess) {
    RenderChoosePostProcessScript(m_Levels.data(), m_Levels.size());
    const int width = g_pRenderer ? g_pRenderer->GetWidth() : 0;
    const int height = g_pRenderer ? g_pRenderer->GetHeight() : 0;
    const SVideoSettings* video = m_VideoSettings ? &m_VideoSettings->GetCurrent() : nullptr;
    g_pPostProcess->ApplyVideoSettings(kMainViewport, width, height, video ? video->GetScale3D() : 1.f,
                                       video ? video->GetScalePostProcess() : 1.f);
    g_pPostProcess->Commit(kMainViewport);
  }
  g_ThreadContextManager.SetThreadContext(savedContext);
  if (!m_GameRenderingEnabled) {
    // Nothing is drawn: the frame's debug boxes are dropped, not carried into the next.
    if (g_pRenderer) g_pRenderer->ClearDebugBoxes();
    return;
  }

  g_ThreadContextManager.SetThreadContext(2);
  // The null renderer runs the back-buffer work on this thread: queued on a worker it could
  // wait behind the logic task, which may hold the only worker for the whole frame.
  if (m_ScreenshotTaker.IsCapturePending()) {
    RenderScreenshotFrame();
  } else {
    RendererAPI::RWinDXCommandStreamCommand(1, nullptr);
    RenderToBackbufferTask(this);
    RendererAPI::RWinDXCommandStreamCommand(0, nullptr);
  }
  RenderEndOfFrame();
  if (m_ResourceLoadingRuntime) m_ResourceLoadingRuntime->Update();
  // The debug boxes queued for this frame have been drawn (or dropped by the null renderer).
  if (g_pRenderer) g_pRenderer->ClearDebugBoxes();
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::SetUpMainViewport(int left, int top, int width, int height) {
  m_MainViewport.m_Left = left;
  m_MainViewport.m_Top = top;
  m_MainViewport.m_Width = std::max(width, 0);
  m_MainViewport.m_Height = std::max(height, 0);
}

void CGame::RenderEndOfFrame() {
  if (g_pRenderer) g_pRenderer->Present(nullptr, nullptr);
  // The first frame has no profile to end.
  m_FirstFrame = false;
}

void CGame::RenderToBackbufferTask(const void* params) {
  CGame* game = static_cast<CGame*>(const_cast<void*>(params));
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(2);
  // Without a renderer no frame can begin: nothing is gathered.
  if (g_pRenderer) game->RenderMainViewport();
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::RenderMainViewport() {
  g_pRenderer->SetRenderTaskFlags(kRenderTaskFlags);
  if (g_pRenderer->BeginFrame(g_pRenderer->GetMainOutput(), nullptr) != 0) {
    SFrameRendering frame;
    frame.m_ViewportId = kMainViewport;
    frame.m_Frame = g_pRenderer->GetCurrentFrameIndex();
    PreRenderLevels(frame);
    g_pRenderer->RenderRequestExecute(&frame);
  }
  // A level that is not drawn this frame only closes its render frame.
  for (CLevel* level : m_Levels)
    if (level && !level->IsLoaded()) level->FinishRenderFrame();
  g_pRenderer->EndFrame();
}

bool CGame::IsAnyRayTracingOn() const {
  if (!m_VideoSettings) return false;
  const SVideoSettings& video = m_VideoSettings->GetCurrent();
  return video.GetRaytracedAO() || video.GetRaytracedSS() || video.GetRaytracedLit() || video.GetRaytracedGiDif() ||
         video.GetRaytracedGiSpc();
}

void CGame::PreRenderLevels(SFrameRendering& frame) {
  // Every level of the game belongs to the host's thread group: a module loading on its own
  // group hands its level over only once the load ends.
  for (CLevel* level : m_Levels) {
    if (!level || !level->IsLoaded()) continue;
    SFrameRendering::SView view;
    view.m_WorldIndex = level->GetWorldIndex();
    // The render copy of the camera (thread context 2) fills both slots.
    view.m_Cameras[0] = level->GetCurrentCamera();
    view.m_Cameras[1] = view.m_Cameras[0];
    view.m_VarSet = level->GetVarSet();
    frame.m_Views.push_back(view);
  }
  const CBaseCamera* camera = frame.GetCamera();
  const vec3 cameraPosition = camera ? camera->GetPosition() : vec3(0.f, 0.f, 0.f);
  const bool rayTracing = RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::IsAvailable, nullptr) != nullptr;
  if (rayTracing && camera) {
    RendererAPI::SDxrtFrameCamera data;
    data.m_AnyRayTracingOn = IsAnyRayTracingOn();
    data.m_Position[0] = cameraPosition.x;
    data.m_Position[1] = cameraPosition.y;
    data.m_Position[2] = cameraPosition.z;
    RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::FrameCamera, &data);
  }
  frame.m_EnvprobeMgr = CEnvprobeMgr::Get();
  frame.m_VoxelizerMgr = CVoxelizerRuntimeMgr::Get();
  frame.m_VarSet = CVarMgr::GetDefaultVarSet();
  for (CLevel* level : m_Levels)
    if (level && level->IsMainLevel() && level->GetVarSet()) frame.m_VarSet = level->GetVarSet();
  CVarMgr::SetIntVar("i_wireframe", g_pPostProcess && g_pPostProcess->IsWireframe() ? 1 : 0);
  for (CLevel* level : m_Levels) {
    if (!level || !level->IsLoaded()) continue;
    m_PreRenderingLevel = level;
    level->RenderInto(&frame);
    m_PreRenderingLevel = nullptr;
  }
  // The overlay pass runs beside the GUI's pre-render.
  SOverlayPassArgs overlay{this, &frame};
  CJobManager* jobs = CJobManager::Get();
  if (jobs) {
    // The thread that waits runs the task itself when no worker is free (the logic task
    // may hold the only one), so the join cannot hang on it.
    jobs->RunTask(
        [](const CJobManager::CTaskParams& p) {
          OverlayPassTask(p.m_pData);
        },
        &overlay, kRenderTaskFlags, kOverlayPort, kOverlayMode, CJobManager::FTaskTarget::DEFAULT_ASYNC);
  }
  if (gui::CManager* gui = gui::CManager::Get()) gui->PreRender(&frame, 0);
  if (jobs)
    jobs->WaitOnPort(kOverlayPort, kOverlayMode);
  else
    OverlayPassTask(&overlay);
  WindComputeRenderManager::PreRender(frame.m_VarSet, cameraPosition);
  if (rayTracing) {
    RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::FramePrepare, nullptr);
    RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::FrameEnd, nullptr);
  }
}

void CGame::OverlayPassTask(const void* params) {
  const SOverlayPassArgs* args = static_cast<const SOverlayPassArgs*>(params);
  CGame* game = args->m_Game;
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(2);
  CEngineConsole* console = CEngineConsole::Instance();
  {
    // The console's data is read and written only under its lock.
    std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
    if (game->m_RunMode != kRunModeEditor) console->RefreshActivePanel();
    game->FillEngineCounters(*args->m_Frame);
  }
  // In the editor an open console covers the game's view: nothing more to lay out.
  if (game->m_RunMode == kRunModeEditor && !console->IsClosed()) {
    game->m_OverlayPasses.fetch_add(1);
    g_ThreadContextManager.SetThreadContext(savedContext);
    return;
  }
  // The consoles' text boxes follow the output size; the null renderer has no font, so the
  // layout waits for one.
  if (g_pRenderer) {
    std::lock_guard<std::recursive_mutex> lock(console->GetPageLock());
    const int width = g_pRenderer->GetWidth();
    const int height = g_pRenderer->GetHeight();
    CTTFMapInfo* font = g_pRenderer->GetDebugFont();
    if (font && (width != game->m_LayoutWidth || height != game->m_LayoutHeight)) {
      font->UpdateFontScale(static_cast<float>(height), 1080.f);
      game->m_LayoutWidth = width;
      game->m_LayoutHeight = height;
      const int lineHeight = static_cast<int>(static_cast<float>(font->GetFontHeight()) * font->GetFontScale());
      game->m_ConsoleLayout = ComputeConsoleLayout(height, lineHeight);
      g_GameScriptConsole.UpdateLayout(width, height);
    }
  }
  game->m_OverlayPasses.fetch_add(1);
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::FillEngineCounters(const SFrameRendering& frame) {
  CCountersSystem* counters = m_Counters;
  if (!counters) return;
  const RendererAPI::RProfileInfo& gpu = RendererAPI::RGetProfileInfo();
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  CJobManager* jobs = CJobManager::Get();
  std::size_t loadedLevels = 0;
  for (CLevel* level : m_Levels)
    if (level && level->IsLoaded()) ++loadedLevels;
  // Which statistic feeds which counter is the engine's choice; CCountersSystem.h lists it.
  counters->SetValue(CCountersSystem::kFramesRendered, static_cast<float>(m_RenderCounter));
  counters->SetValue(CCountersSystem::kLogicFrames, static_cast<float>(m_LogicFramesDone.load()));
  counters->SetValue(CCountersSystem::kGpuWaitMs, static_cast<float>(gpu.m_GpuWait) * 0.001f);
  counters->SetValue(CCountersSystem::kGpuTimeMs, static_cast<float>(gpu.m_GpuTime) * 0.001f);
  counters->SetValue(CCountersSystem::kPresentedFrames,
                     g_pRenderer ? static_cast<float>(g_pRenderer->GetCurrentFrameIndex()) : 0.f);
  counters->SetValue(CCountersSystem::kFrameRequests,
                     g_pRenderer ? static_cast<float>(g_pRenderer->GetExecutedRequests()) : 0.f);
  counters->SetValue(CCountersSystem::kDebugBoxes,
                     g_pRenderer ? static_cast<float>(g_pRenderer->GetDebugBoxes().size()) : 0.f);
  counters->SetValue(CCountersSystem::kDrawnViews, static_cast<float>(frame.m_Views.size()));
  counters->SetValue(CCountersSystem::kPeakMemoryMB, static_cast<float>(usage.ru_maxrss) / 1024.f);
  counters->SetValue(CCountersSystem::kTicks, static_cast<float>(g_FramesCounter.load()));
  counters->SetValue(CCountersSystem::kJobThreads, jobs ? static_cast<float>(jobs->GetNumDedicatedWorkerThreads()) : 0.f);
  counters->SetValue(CCountersSystem::kLoadedLevels, static_cast<float>(loadedLevels));
}

CGame::SConsoleLayout CGame::ComputeConsoleLayout(int outputHeight, int lineHeight) {
  SConsoleLayout layout;
  if (lineHeight <= 0 || outputHeight <= 0) return layout;
  layout.m_Lines = static_cast<int>(static_cast<float>(outputHeight) * 0.2f / static_cast<float>(lineHeight));
  layout.m_PixelHeight = layout.m_Lines * lineHeight;
  layout.m_BoxHeight = lineHeight + layout.m_PixelHeight + 10;
  return layout;
}

// --- Section: safe point

void CGame::FrameSyncSafePhase(CLevel* level) {
  RenderWaitOnPort(kSyncPort);
  if (g_pRenderer && !g_pRenderer->IsNullRenderer()) RendererAPI::RFlush();
  // The level's own safe-phase synchronisation joins with the level subsystem; the GUI
  // takes its render state now, while the logic is idle.
  if (level) {
    m_CurrentLevel = level;
    level->RunRenderSync();
    if (gui::CManager* gui = gui::CManager::Get()) gui->SyncFrameRender_SafePhase();
  }
  m_CurrentLevel = nullptr;
  // Every pool written since the last synchronisation takes its render copy now: the logic
  // is idle, so no group's list is still being written and no render reader is active.
  if (CHierarchyElementSynchronizer* sync = g_pHierarchyElementSynchronizer) {
    const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
    g_ThreadContextManager.SetThreadContext(0);
    sync->SynchronizeAll();
    g_ThreadContextManager.SetThreadContext(saved);
  }
  // Meshes released while a render context could still read them go now.
  CMesh::ClearThreadContextSyncTrash();
  if (g_pFactoryBind) g_pFactoryBind->DeletePendingObjects();
}

// --- Section: screenshots

namespace {

// Asks the texture streamer whether every texture is in.
bool RenderTexturesStreamedIn() {
  std::int32_t allIn = 0;
  RendererAPI::RTextureStreamCommand(RendererAPI::kTextureStreamAllStreamedIn, &allIn);
  return allIn != 0;
}

// A presented screenshot pass: the frame goes out and the command stream moves on.
void RenderPresentPass() {
  if (g_pRenderer) g_pRenderer->Present(nullptr, nullptr);
  RendererAPI::RWinDXCommandStreamCommand(2, nullptr);
  RendererAPI::RWinDXCommandStreamCommand(0, nullptr);
  RendererAPI::RWinDXCommandStreamCommand(0, nullptr);
}

// The back buffer as the capture reads it: the null renderer's is black.
void RenderReadBackBuffer(std::uint8_t* image, int w, int h) {
  std::fill(image, image + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, std::uint8_t{0});
}

struct SScreenshotPassContext {
  CGame* m_Game;
  std::vector<CLevel*>* m_Levels;
  // The game's render-to-back-buffer task.
  void (*m_RenderToBackbuffer)(const void* game);
};

bool RenderStreamingWaitPass(void* context) {
  SScreenshotPassContext* c = static_cast<SScreenshotPassContext*>(context);
  c->m_RenderToBackbuffer(c->m_Game);
  RenderPresentPass();
  for (CLevel* level : *c->m_Levels)
    if (level) level->FinishRenderFrame();
  return RenderTexturesStreamedIn();
}

bool RenderHighResolutionPass(void* context, int, int, std::uint8_t* image) {
  SScreenshotPassContext* c = static_cast<SScreenshotPassContext*>(context);
  // Level cameras keep their projection: the null renderer draws the same black pass for
  // every sub-pixel offset.
  c->m_RenderToBackbuffer(c->m_Game);
  RenderPresentPass();
  const int w = g_pRenderer ? g_pRenderer->GetWidth() : 0;
  const int h = g_pRenderer ? g_pRenderer->GetHeight() : 0;
  if (w <= 0 || h <= 0) return false;
  RenderReadBackBuffer(image, w, h);
  for (CLevel* level : *c->m_Levels)
    if (level) level->FinishRenderFrame();
  return true;
}

}  // namespace

int CGame::RunStreamingWaitPasses(bool (*pass)(void* context), void* context) {
  constexpr int kMaxPasses = 101;
  int passes = 0;
  while (passes < kMaxPasses) {
    ++passes;
    if (pass(context)) break;
  }
  return passes;
}

std::vector<std::uint8_t> CGame::ComposeHighResolutionShot(int w, int h, int m, int k,
                                                           bool (*capture)(void* context, int i, int j,
                                                                           std::uint8_t* image),
                                                           void* context) {
  // k*k passes of 255 land in one 16-bit sum: 16 is the most that cannot overflow.
  if (w <= 0 || h <= 0 || m <= 0 || k <= 0 || k > 16 || m > 64) {
    SC_LOG_ERROR("Screenshot: {} x {} output with multiplier {} and supersampling {} cannot be shot", w, h, m, k);
    return {};
  }
  const int n = m * k;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::vector<std::uint16_t> sums;
  if (n > 1) sums.assign(image.size() * static_cast<std::size_t>(m) * static_cast<std::size_t>(m), 0);
  const float exposure = CVarMgr::GetFloatVar("f_auto_exposure_force_previous_on", 0.f);
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) {
    for (int j = 0; j < n && ok; ++j) {
      // From the second pass on, exposure stays that of the first.
      if (i != 0 || j != 0) CVarMgr::SetFloatVar("f_auto_exposure_force_previous_on", 1.f);
      ok = capture(context, i, j, image.data());
      if (ok && n > 1) ok = AccumulateScreenshotPass(sums, image.data(), w, h, m, k, i, j);
    }
  }
  CVarMgr::SetFloatVar("f_auto_exposure_force_previous_on", exposure);
  if (!ok) {
    SC_LOG_ERROR("Screenshot: a capture pass failed; no image");
    return {};
  }
  if (n == 1) return image;
  return ResolveScreenshot(sums, w, h, m, k);
}

void CGame::RenderScreenshotFrame() {
  CScreenshotTaker& shot = m_ScreenshotTaker;
  SScreenshotPassContext context{this, &m_Levels, &CGame::RenderToBackbufferTask};
  if (shot.GetWaitForStreaming()) {
    shot.SetWaiting(true);
    GpuFx_Manager* particles = GpuFx_Manager::Get();
    if (particles) particles->SetPaused(true);
    RunStreamingWaitPasses(&RenderStreamingWaitPass, &context);
    if (particles) particles->SetPaused(false);
    shot.SetWaiting(false);
    const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
    g_ThreadContextManager.SetThreadContext(0);
    FrameSyncSafePhase(nullptr);
    g_ThreadContextManager.SetThreadContext(saved);
  }
  const int w = g_pRenderer ? g_pRenderer->GetWidth() : 0;
  const int h = g_pRenderer ? g_pRenderer->GetHeight() : 0;
  std::vector<std::uint8_t> image;
  if (shot.IsScaledCapturePending()) {
    const int m = shot.GetResolutionMultiplier();
    const int k = shot.GetSupersampling();
    // n passes per axis sample n times finer: the mip bias follows.
    if (g_pRenderer && m > 0 && k > 0)
      g_pRenderer->SetGlobalMipBiasScreenshotOverride(-std::log2(static_cast<float>(m * k)));
    image = ComposeHighResolutionShot(w, h, m, k, &RenderHighResolutionPass, &context);
    if (g_pRenderer) g_pRenderer->RemoveGlobalMipBiasScreenshotOverride();
    if (GpuFx_Manager* particles = GpuFx_Manager::Get()) particles->SetPaused(false);
    if (!image.empty()) shot.WriteImage(image.data(), w * m, h * m);
    return;
  }
  RendererAPI::RWinDXCommandStreamCommand(1, nullptr);
  RenderToBackbufferTask(this);
  // Without a renderer there is no frame to capture.
  if (w > 0 && h > 0) {
    image.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    RenderReadBackBuffer(image.data(), w, h);
    shot.WriteImage(image.data(), w, h);
  }
  RendererAPI::RWinDXCommandStreamCommand(0, nullptr);
}

bool CGame::AccumulateScreenshotPass(std::vector<std::uint16_t>& sums, const std::uint8_t* capture, int w, int h,
                                     int m, int k, int i, int j) {
  if (!capture || w <= 0 || h <= 0 || m <= 0 || k <= 0) return false;
  const std::size_t outW = static_cast<std::size_t>(m) * static_cast<std::size_t>(w);
  const std::size_t outH = static_cast<std::size_t>(m) * static_cast<std::size_t>(h);
  if (sums.size() != outW * outH * 3) return false;
  const int n = m * k;
  if (i < 0 || j < 0 || i >= n || j >= n) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t ox = static_cast<std::size_t>(m * x + j / k);
      const std::size_t oy = static_cast<std::size_t>(m * y + i / k);
      const std::uint8_t* src = capture + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 3;
      std::uint16_t* dst = &sums[(oy * outW + ox) * 3];
      for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint16_t>(dst[c] + src[c]);
    }
  }
  return true;
}

std::vector<std::uint8_t> CGame::ResolveScreenshot(const std::vector<std::uint16_t>& sums, int w, int h, int m,
                                                   int k) {
  if (w <= 0 || h <= 0 || m <= 0 || k <= 0) return {};
  const std::size_t count = static_cast<std::size_t>(m) * w * static_cast<std::size_t>(m) * h * 3;
  if (sums.size() != count) return {};
  std::vector<std::uint8_t> image(count);
  const unsigned divisor = static_cast<unsigned>(k * k);
  for (std::size_t p = 0; p < count; ++p) image[p] = static_cast<std::uint8_t>(sums[p] / divisor);
  return image;
}

// --- Section: LOD

void CGame::SetLodMultiplier(float x, bool apply) {
  if (m_HostGame) m_HostGame->OnSetLodMultiplier(x, apply);
  // The renderer sees the whole change as one marked span.
  RendererAPI::RPixPushMarker(nullptr, "SetLodMultiplier");
  // Distances never shrink below their authored values; the LOD groups, the ray range and
  // the worlds' rendering settings take x as given.
  m_LodDistancesMultiplier = std::max(x, 1.f);
  CoLodByDistance::s_LodDistancesMultiplier = m_LodDistancesMultiplier;
  CTinyObjectsEx::SetLodDistanceMultiplier(x, apply);
  m_RayRangeMultiplier = x;
  // The null renderer traces no rays; the variable still carries the range for a real one.
  CVarMgr::SetFloatVar("f_dxrt_ray_range_mult", x);
  if (g_pRenderer && !g_pRenderer->IsNullRenderer()) RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::RayRangeMultiplier, &x);
  for (cbs::WorldIndex world = 0; world < cbs::kMaxWorlds; ++world)
    cbs::ForEachComponentOfClass(
        [x](cbs::CComponentBase* component) { static_cast<CoRenderingSettings*>(component)->SetLodDistanceMultiplier(x); },
        world, CoRenderingSettings::GetSTTI(), true, true, false);
  RendererAPI::RPixPopMarker(nullptr);
}
