// Resource packs the game asks for, and whether released resources are kept. The packs are
// opened by the game's resource loading runtime; this file fixes the names, the order and
// the flags with which the game asks for them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "rendercore/Material/MatMgr.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/IEngineConsole.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Face/FacialExpressionManager.h"
#include "simcore/engine/Game/GamePackCommands.h"
#include "simcore/engine/Gui/CUIFontManager.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"

namespace {

const core::logger::LogCategory kGamePacksFatal("Fatal");

// Animation packs: the streaming set, the static set, then the player's own pack.
constexpr const char* kAnimStreamingPacks[] = {"common_anims_stream", "player_anims_stream"};
constexpr const char* kAnimStaticPacks[] = {"common_anims", "player_anims_static"};
constexpr const char* kAnimPlayerPack = "player_anims";
// The animation streaming cache's limit: 0x5B00000 bytes.
constexpr std::uint64_t kAnimStreamingCacheBytes = 0x5B00000;

// Whether the renderer asks for streamed animation data. The null renderer never does.
bool GamePacksRendererStreamsAnimations() { return g_pRenderer && !g_pRenderer->IsNullRenderer(); }

// "KeepResources <n>": mode 1 for any non-zero n, else 0.
ECommandError GamePacksKeepResourcesCommand(CParamList& params) {
  CGame* game = static_cast<CGame*>(params.UserData());
  const char* text = params.Text(0);
  if (!game || !text) return ECommandError_Ok;
  game->KeepResources(std::atoi(text) != 0 ? 1 : 0);
  return ECommandError_Ok;
}

}  // namespace

namespace gamepacks {

bool RegisterCommands(IEngineConsole& console, CGame* game) {
  const SCommandParam mode[] = {SCommandParam(EVariable_Int, "")};
  return console.RegisterCommand(&GamePacksKeepResourcesCommand, "KeepResources", mode, 1, kvl::lstring(), nullptr,
                                 game);
}

void UnregisterCommands(IEngineConsole& console) { console.UnregisterCommand(&GamePacksKeepResourcesCommand); }

}  // namespace gamepacks

std::string CGame::PackFileName(const char* shortName, int style) {
  std::string name = shortName ? shortName : "";
  name += style == 0 ? "_pc.rpack" : ".rpack";
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return fs::full_path(name);
}

std::uint32_t CGame::PackLoadFlags(bool x, bool y, int kind) {
  std::uint32_t flags = y ? (x ? 0u : 128u) : (x ? 256u : 384u);
  if (kind == 1) flags += 0x200;
  if (kind == 2) flags += 0x800;
  return flags;
}

std::vector<std::string> CGame::CommonPackNames(bool prefabsInPacks, bool devTools) {
  std::vector<std::string> names = {"common_textures",   "common_textures_0", "common_textures_1",
                                    "common_textures_2", "common_textures_3", "common_cod_1",
                                    "common_cod_2",      "common_meshes"};
  if (prefabsInPacks) names.push_back("common_prefabs");
  if (devTools) names.push_back("common_ugc");
  return names;
}

CResourceLoadingRuntime* CGame::CreateResourceLoadingRuntime() {
  if (!m_ResourceLoadingRuntime) {
    m_ResourceLoadingRuntime = CResourceLoadingRuntime::Create(false);
    // The engine's subsystems (the animation packs among them) load through the game's.
    res::SetIResourceLoadingRuntime(m_ResourceLoadingRuntime);
  }
  return m_ResourceLoadingRuntime;
}

void CGame::DestroyResourceLoadingRuntime() {
  if (!m_ResourceLoadingRuntime) return;
  for (CResourceDataPack* pack : m_PreloadedPacks) m_ResourceLoadingRuntime->FreePack(pack, 1, 0);
  m_PreloadedPacks.clear();
  m_LoadedPacks.clear();
  if (res::GetIResourceLoadingRuntime() == m_ResourceLoadingRuntime) res::SetIResourceLoadingRuntime(nullptr);
  CResourceLoadingRuntime::Destroy(m_ResourceLoadingRuntime);
  m_ResourceLoadingRuntime = nullptr;
}

bool CGame::LoadRPack(const char* name, bool a, bool b) {
  // The editor has no developer tools here, so it reads loose files only.
  if (m_RunMode == kRunModeEditor) return false;
  if (!m_ResourceLoadingRuntime) {
    SC_LOG_WARNING("Game: pack '{}' asked for before the resource loading runtime exists", name ? name : "");
    return false;
  }
  CResourceDataPack* packs[4] = {};
  const int flags = (a ? 2 : 0) | (b ? 128 : 0);
  if (m_ResourceLoadingRuntime->LoadPack(name ? name : "", packs, flags, nullptr) < 0) return false;
  // The pack may bring the textures fonts were waiting for.
  CUIFontManager::Instance().TryRebindFonts();
  return true;
}

void CGame::FreeRPack(const char* name) {
  if (m_RunMode == kRunModeEditor) return;
  // Font textures of packs go first: the pack's memory is about to be released.
  CUIFontManager::Instance().ReleasePackFontTextures();
  if (m_ResourceLoadingRuntime)
    if (CResourceDataPack* pack = m_ResourceLoadingRuntime->FindPackByName(name ? name : ""))
      m_ResourceLoadingRuntime->FreePack(pack, 1, 0);
  CUIFontManager::Instance().TryRebindFonts();
}

bool CGame::IsAnyRPackLoaded() const {
  return m_ResourceLoadingRuntime && m_ResourceLoadingRuntime->GetLoadedPackCount() > 0;
}

bool CGame::LoadPackByShortName(const char* shortName, bool x, bool y, int kind) {
  if (!m_ResourceLoadingRuntime) return false;
  CResourceDataPack* packs[4] = {};
  const int flags = static_cast<int>(PackLoadFlags(x, y, kind));
  if (m_ResourceLoadingRuntime->LoadPack(PackFileName(shortName, 0).c_str(), packs, flags, nullptr) < 0)
    return false;
  for (CResourceDataPack* pack : packs)
    if (pack) m_PreloadedPacks.push_back(pack);
  return true;
}

void CGame::LoadCommonPacks() {
  if (m_RunMode == kRunModeEditor) return;
  // Prefabs are never read from packs and there are no developer tools here.
  for (const std::string& name : CommonPackNames(false, false))
    if (LoadPackByShortName(name.c_str(), false, true, 0)) m_LoadedPacks.push_back(name);
}

bool CGame::LoadDynamicPatchRpack(const char* shortName) { return LoadPackByShortName(shortName, false, true, 2); }

void CGame::UnloadDynamicPatchRpack(const char* shortName) {
  if (!m_ResourceLoadingRuntime) return;
  if (CResourceDataPack* pack = m_ResourceLoadingRuntime->FindPackByName(PackFileName(shortName, 0).c_str()))
    m_ResourceLoadingRuntime->FreePack(pack, 1, 0);
}

void CGame::LoadAnimAssets() {
  Anim::CAnimFileManager& anims = Anim::CAnimFileManager::GetInstance();
  anims.InitializeFilesystem();
  int loaded = 0;
  bool streamingCache = false;
  // The editor reads loose animation files: it has no developer tools here.
  if (m_RunMode != kRunModeEditor) {
    anims.OpenForRpackLoading();
    auto load = [&](const char* name) {
      const Anim::CAnimFileManager::SAnimRpackResult result = anims.LoadAnimRpack(name);
      if (result.m_Loaded) ++loaded;
      streamingCache = streamingCache || result.m_HasStreamingCache;
    };
    if (GamePacksRendererStreamsAnimations()) {
      for (const char* name : kAnimStreamingPacks) load(name);
    } else {
      for (const char* name : kAnimStaticPacks) load(name);
    }
    load(kAnimPlayerPack);
    anims.CloseForRpackLoading();
  }
  if (loaded == 0) {
    SC_LOGC_FATAL(kGamePacksFatal, "To run the game on this configuration animation rpacks are required.");
    return;
  }
  if (streamingCache) {
    anims.SetStreamingCacheLimit(kAnimStreamingCacheBytes);
    anims.LoadStreamingCachePopulatingLists();
    const int list = anims.MapStreamingCachePopulatingList("biter");
    if (list >= 0 && anims.StartPopulatingStreamingCache(list)) {
      anims.ForcePopulateStreamingCache();
      anims.StopPopulatingStreamingCache(list);
    }
  }
  FacialExpressionManager::Create();
}

void CGame::UnloadAnimAssets() {
  FacialExpressionManager::Destroy();
  Anim::CAnimFileManager::GetInstance().DeleteAllBanks();
  if (m_RunMode == kRunModeEditor) return;
  // Both sets are asked for, whichever was loaded: freeing a pack that is not loaded is harmless.
  std::vector<const char*> names(std::begin(kAnimStreamingPacks), std::end(kAnimStreamingPacks));
  names.insert(names.end(), std::begin(kAnimStaticPacks), std::end(kAnimStaticPacks));
  names.push_back(kAnimPlayerPack);
  for (const char* name : names) FreeRPack(fs::full_path(fmt::format("{}{}.rpack", name, "_pc")).c_str());
}

std::int32_t CGame::KeepResources(std::int32_t mode) {
  const std::int32_t previous = m_KeepResources;
  if (mode == previous) return previous;
  // Bit 0: renderer and animation resources stay (the material, mesh, texture and area
  // managers join with their subsystems); bit 1: the runtime's and the levels' resources.
  const bool keepAll = (mode & 1) != 0;
  MatMgr::DeleteWhenReleased(!keepAll);
  if (keepAll != ((previous & 1) != 0)) {
    if (keepAll)
      Anim::CAnimFileManager::GetInstance().PushKeepAllResources();
    else
      Anim::CAnimFileManager::GetInstance().PopKeepAllResources();
  }
  if (m_ResourceLoadingRuntime) m_ResourceLoadingRuntime->KeepResources((mode & 2) != 0);
  for (CLevel* level : m_Levels)
    if (level) level->SetKeepResources((mode & 2) != 0);
  m_KeepResources = mode;
  return previous;
}

std::int32_t CGame::KeepResourcesDefault() { return KeepResources(m_KeepResourcesDefault); }
