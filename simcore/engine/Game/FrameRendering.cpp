// Rendering one frame while the logic computes the next: the main viewport's set-up, the
// render-to-back-buffer task, the level pre-render with its overlay pass, the safe point,
// the screenshot passes and the LOD multiplier. The null renderer draws nothing; the order
// and the bookkeeping are those of a real back end.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "platform/win32/Time.h"
#include "rendercore/Postprocess/CPPManager.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/WindComputeRenderManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Light/CEnvprobeMgr.h"
#include "simcore/engine/CBS/Placer/CoLodByDistance.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CGameScriptConsole.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GpuFx/GpuFx_Manager.h"
#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/CoRenderingSettings.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"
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
// The ray-tracing command that carries the LOD multiplier as the ray range multiplier.
constexpr int kDxrtRayRangeMultiplier = 41;

void RenderWaitOnPort(std::uint32_t port) {
  if (CJobManager* jobs = CJobManager::Get()) jobs->WaitOnPort(port, 4);
}

// What one drawn frame gathers for the renderer: the viewport, the frame number and the
// variable set its passes read.
struct SRenderFrameRecord {
  int m_Viewport = kMainViewport;
  std::uint32_t m_Frame = 0;
  CVarSet* m_VarSet = nullptr;
  CEnvprobeMgr* m_EnvprobeMgr = nullptr;
  CVoxelizerRuntimeMgr* m_VoxelizerMgr = nullptr;
};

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
      // The null renderer begins every frame and draws nothing into it; without a
      // renderer no frame begins.
      if (g_pRenderer) {
        ++m_BackgroundFramesRendered;
        if (m_HostGame) m_HostGame->OnBackgroundFrame();
        SRenderFrameRecord record;
        record.m_Frame = m_RenderCounter;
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
  g_ThreadContextManager.SetThreadContext(0);
  ++m_RenderCounter;
  if (g_pPostProcess) {
    RenderChoosePostProcessScript(m_Levels.data(), m_Levels.size());
    const int width = g_pRenderer ? g_pRenderer->GetWidth() : 0;
    const int height = g_pRenderer ? g_pRenderer->GetHeight() : 0;
    g_pPostProcess->ApplyVideoSettings(kMainViewport, width, height, 1.f, 1.f);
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
  if (m_ScreenshotTaker.IsCapturePending())
    RenderScreenshotFrame();
  else
    RenderToBackbufferTask(this);
  // End of frame: the first frame has no profile to end.
  m_FirstFrame = false;
  if (m_ResourceLoadingRuntime) m_ResourceLoadingRuntime->Update();
  // The debug boxes queued for this frame have been drawn (or dropped by the null renderer).
  if (g_pRenderer) g_pRenderer->ClearDebugBoxes();
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::RenderToBackbufferTask(const void* params) {
  CGame* game = static_cast<CGame*>(const_cast<void*>(params));
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(2);
  // Without a renderer no frame can begin: nothing is gathered.
  if (g_pRenderer) game->PreRenderLevels();
  g_ThreadContextManager.SetThreadContext(savedContext);
}

void CGame::PreRenderLevels() {
  // The levels' scenes join the frame record with the scene subsystem; the GUI adds its
  // draw work while the overlay pass runs beside it on the job manager.
  SRenderFrameRecord record;
  record.m_Frame = m_RenderCounter;
  record.m_VarSet = CVarMgr::GetDefaultVarSet();
  for (CLevel* level : m_Levels)
    if (level && level->IsMainLevel() && level->GetVarSet()) record.m_VarSet = level->GetVarSet();
  record.m_EnvprobeMgr = CEnvprobeMgr::Get();
  record.m_VoxelizerMgr = CVoxelizerRuntimeMgr::Get();
  CVarMgr::SetIntVar("i_wireframe", g_pPostProcess && g_pPostProcess->IsWireframe() ? 1 : 0);
  // Only loaded levels draw; one still loading has nothing to put into the frame.
  for (CLevel* level : m_Levels)
    if (level && level->IsLoaded()) level->RenderInto(&record);
  CJobManager* jobs = CJobManager::Get();
  if (jobs) {
    // The thread that waits runs the task itself when no worker is free (the logic task
    // may hold the only one), so the join cannot hang on it.
    jobs->RunTask([](const CJobManager::CTaskParams& p) { OverlayPassTask(p.m_pData); }, this, kRenderTaskFlags,
                  kOverlayPort, kOverlayMode, CJobManager::FTaskTarget::DEFAULT_ASYNC);
  }
  if (gui::CManager* gui = gui::CManager::Get()) gui->PreRender(&record, 0);
  if (jobs)
    jobs->WaitOnPort(kOverlayPort, kOverlayMode);
  else
    OverlayPassTask(this);
  // No level camera exists yet: the wind is prepared around the origin.
  WindComputeRenderManager::PreRender(record.m_VarSet, vec3(0.f, 0.f, 0.f));
}

void CGame::OverlayPassTask(const void* params) {
  CGame* game = static_cast<CGame*>(const_cast<void*>(params));
  const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(2);
  if (CCountersSystem* counters = game->m_Counters) {
    counters->SetValue(0, static_cast<float>(game->m_RenderCounter));
    counters->SetValue(1, static_cast<float>(game->m_LogicFramesDone.load()));
  }
  // The console's text box follows the output size; the null renderer has no font, so the
  // layout waits for one.
  if (g_pRenderer && g_pRenderer->GetDebugFont()) {
    const int width = g_pRenderer->GetWidth();
    const int height = g_pRenderer->GetHeight();
    if (width != game->m_LayoutWidth || height != game->m_LayoutHeight) {
      game->m_LayoutWidth = width;
      game->m_LayoutHeight = height;
      g_GameScriptConsole.UpdateLayout(width, height);
    }
  }
  game->m_OverlayPasses.fetch_add(1);
  g_ThreadContextManager.SetThreadContext(savedContext);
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
  if (g_pFactoryBind) g_pFactoryBind->DeletePendingObjects();
}

// --- Section: screenshots

namespace {

// The null renderer streams no textures: everything is in at the first question.
bool RenderTexturesStreamedIn() { return true; }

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
  for (CLevel* level : *c->m_Levels)
    if (level) level->FinishRenderFrame();
  return RenderTexturesStreamedIn();
}

bool RenderHighResolutionPass(void* context, int, int, std::uint8_t* image) {
  SScreenshotPassContext* c = static_cast<SScreenshotPassContext*>(context);
  // Level cameras keep their projection: the null renderer draws the same black pass for
  // every sub-pixel offset.
  c->m_RenderToBackbuffer(c->m_Game);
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
    image = ComposeHighResolutionShot(w, h, m, k, &RenderHighResolutionPass, &context);
    if (GpuFx_Manager* particles = GpuFx_Manager::Get()) particles->SetPaused(false);
    if (!image.empty()) shot.WriteImage(image.data(), w * m, h * m);
    return;
  }
  RenderToBackbufferTask(this);
  // Without a renderer there is no frame to capture.
  if (w <= 0 || h <= 0) return;
  image.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  RenderReadBackBuffer(image.data(), w, h);
  shot.WriteImage(image.data(), w, h);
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
  // Distances never shrink below their authored values; the LOD groups, the ray range and
  // the worlds' rendering settings take x as given.
  m_LodDistancesMultiplier = std::max(x, 1.f);
  CoLodByDistance::s_LodDistancesMultiplier = m_LodDistancesMultiplier;
  CTinyObjectsEx::SetLodDistanceMultiplier(x, apply);
  m_RayRangeMultiplier = x;
  // The null renderer traces no rays; the variable still carries the range for a real one.
  CVarMgr::SetFloatVar("f_dxrt_ray_range_mult", x);
  if (g_pRenderer && !g_pRenderer->IsNullRenderer()) RendererAPI::RDXRTCommand(kDxrtRayRangeMultiplier, &x);
  for (cbs::WorldIndex world = 0; world < cbs::kMaxWorlds; ++world)
    cbs::ForEachComponentOfClass(
        [x](cbs::CComponentBase* component) { static_cast<CoRenderingSettings*>(component)->SetLodDistanceMultiplier(x); },
        world, CoRenderingSettings::GetSTTI(), true, true, false);
}
