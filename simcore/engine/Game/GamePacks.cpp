// Resource packs the game asks for, and whether released resources are kept. No pack
// format is readable yet: every pack reports "not loaded" and the game runs on the loose
// files of its mounted folders. The names, order and flags are those the runtime will get.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

// The resource loading runtime's answer for a pack it cannot open.
int PacksRuntimeLoad(const std::string& path, std::uint32_t flags) {
  SC_LOG_INFO("Game: resource pack '{}' (flags {:#x}) not loaded", path, flags);
  return -1;
}

}  // namespace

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

bool CGame::LoadRPack(const char* name, bool a, bool b) {
  // Without the developer tools the editor reads loose files only.
  if (m_RunMode == kRunModeEditor) return false;
  const std::uint32_t flags = (a ? 2u : 0u) | (b ? 128u : 0u);
  return PacksRuntimeLoad(name ? name : "", flags) >= 0;
}

void CGame::FreeRPack(const char* name) {
  if (m_RunMode == kRunModeEditor) return;
  // No pack is ever held, so there is nothing of that name to free.
  static_cast<void>(name);
}

bool CGame::LoadPackByShortName(const char* shortName, bool x, bool y, int kind) {
  return PacksRuntimeLoad(PackFileName(shortName, 0), PackLoadFlags(x, y, kind)) >= 0;
}

void CGame::LoadCommonPacks() {
  if (m_RunMode == kRunModeEditor) return;
  for (const std::string& name : CommonPackNames(false, false))
    if (LoadPackByShortName(name.c_str(), false, true, 0)) m_LoadedPacks.push_back(name);
}

bool CGame::LoadDynamicPatchRpack(const char* shortName) { return LoadPackByShortName(shortName, false, true, 2); }

std::int32_t CGame::KeepResources(std::int32_t mode) {
  const std::int32_t previous = m_KeepResources;
  if (mode == previous) return previous;
  // Bit 0: renderer and animation resources stay; bit 1: the runtime's and the levels'.
  // Their managers join with their subsystems; the mode is what they will be told.
  m_KeepResources = mode;
  return previous;
}

std::int32_t CGame::KeepResourcesDefault() { return KeepResources(m_KeepResourcesDefault); }
