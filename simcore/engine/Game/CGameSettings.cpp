// The game settings file and the stored video settings.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/file.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SVideoSettings.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CVideoSettings.h"

namespace {

const core::logger::LogCategory kGameSettingsFatal("Fatal");

using SettingsStatements = std::map<std::string, parser::func_iterator>;

// The values read from one statement map; `m_Has*` is false for keys the map lacks.
struct SGameSettingsRead {
  bool m_HasTextureStreamMem = false, m_HasAsyncTextureStreamMem = false, m_HasTemporalPrealloc = false;
  bool m_HasHSMsCount = false, m_HasMaxEnvprobe = false, m_HasSlowRegionLoading = false;
  std::int32_t m_TextureStreamMem = 0, m_AsyncTextureStreamMem = 0, m_TemporalPrealloc = 0, m_HSMsCount = 0;
  std::int32_t m_MaxEnvprobeCm = 0, m_SlowRegionLoading = 0;
  bool m_HasProductionState = false, m_HasGameName = false, m_HasLocale = false, m_HasLocaleRpack = false;
  bool m_HasExeCoreName = false, m_HasRegion = false;
  std::string m_ProductionState, m_GameName, m_Locale, m_LocaleRpack, m_ExeCoreName, m_Region;
  bool m_KeepResources = false, m_AutoCreateProxyInGame = false, m_AutoGenerateProxyPrefabs = false;
  bool m_AggressiveStreaming = false, m_EnablePS3GamePad = false, m_EnablePS4GamePad = false;
  bool m_EnablePatching = false;
};

// The variant index selects the parameter of the per-variant keys; one variant here.
constexpr int kSettingsVariant = 0;

bool SettingsReadInt(const SettingsStatements& map, const char* key, int param, std::int32_t& out) {
  const auto it = map.find(key);
  if (it == map.end()) return false;
  const parser::param_iterator p = it->second.get_param(param);
  if (!p.is_int()) return false;
  out = p.get_int();
  return true;
}

// The key, or its fallback when the key is missing or does not hold an integer.
bool SettingsReadIntOr(const SettingsStatements& map, const char* key, const char* fallback, int param,
                       std::int32_t& out) {
  return SettingsReadInt(map, key, param, out) || SettingsReadInt(map, fallback, param, out);
}

bool SettingsReadString(const SettingsStatements& map, const char* key, std::string& out) {
  const auto it = map.find(key);
  if (it == map.end()) return false;
  const parser::param_iterator p = it->second.get_param(0);
  if (!p.is_string()) return false;
  out = p.get_string().c_str();
  return true;
}

void SettingsRead(const SettingsStatements& map, SGameSettingsRead& r) {
  r.m_HasTextureStreamMem =
      SettingsReadIntOr(map, "TextureStreamMem", "TextureStreamMem_pc", kSettingsVariant, r.m_TextureStreamMem);
  r.m_HasAsyncTextureStreamMem =
      SettingsReadIntOr(map, "AsyncTextureStreamMem", "AsyncTextureStreamMem_pc", 0, r.m_AsyncTextureStreamMem);
  r.m_HasTemporalPrealloc = SettingsReadInt(map, "TemporalTexturePreallocMem", 0, r.m_TemporalPrealloc) ||
                            SettingsReadInt(map, "TemporalTexturePreallocMem_pc", kSettingsVariant, r.m_TemporalPrealloc);
  r.m_HasHSMsCount = SettingsReadIntOr(map, "HSMsCount", "HSMsCount_pc", 0, r.m_HSMsCount);
  r.m_HasMaxEnvprobe =
      SettingsReadIntOr(map, "MaxEnvprobeCellSizeCm", "MaxEnvprobeCellSizeCm_pc", kSettingsVariant, r.m_MaxEnvprobeCm);
  r.m_HasSlowRegionLoading = SettingsReadInt(map, "SlowRegionLoading", 0, r.m_SlowRegionLoading);
  r.m_HasProductionState = SettingsReadString(map, "ProductionState", r.m_ProductionState);
  r.m_HasGameName = SettingsReadString(map, "GameName", r.m_GameName);
  r.m_HasLocale = SettingsReadString(map, "Locale", r.m_Locale);
  r.m_HasLocaleRpack = SettingsReadString(map, "LocaleRpack", r.m_LocaleRpack);
  r.m_HasExeCoreName = SettingsReadString(map, "GameExeCoreName", r.m_ExeCoreName);
  r.m_HasRegion = SettingsReadString(map, "Region", r.m_Region);
  const auto has = [&map](const char* key) { return map.count(key) != 0; };
  r.m_KeepResources = has("KeepResources");
  r.m_AutoCreateProxyInGame = has("AutoCreateProxyInGame");
  r.m_AutoGenerateProxyPrefabs = has("AutoGenerateProxyPrefabs");
  r.m_AggressiveStreaming = has("AgressiveStreaming");
  r.m_EnablePS3GamePad = has("EnablePS3GamePad");
  r.m_EnablePS4GamePad = has("EnablePS4GamePad");
  r.m_EnablePatching = has("EnablePatching");
}

std::u16string SettingsWiden(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = c;
    std::size_t len = 1;
    if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      len = 3;
    } else if (c >= 0x80) {
      cp = 0xFFFD;
    }
    out.push_back(static_cast<char16_t>(cp));
    i += len;
  }
  return out;
}

}  // namespace

EProductionState::TYPE EProductionState::FromString(const char* text) {
  struct Entry {
    const char* m_Name;
    TYPE m_Value;
  };
  static constexpr Entry kEntries[] = {{"Unknown", Unknown},   {"None", None},     {"Obsolete", Obsolete},
                                       {"Temp", Temp},         {"Debug", Debug},   {"Legacy", Legacy},
                                       {"Prototype", Prototype}, {"InDevelopment", InDevelopment},
                                       {"Verified", Verified}};
  if (!text) return Unknown;
  for (const Entry& e : kEntries)
    if (std::strcmp(e.m_Name, text) == 0) return e.m_Value;
  return Unknown;
}

std::int32_t& GetSlowRegionLoading() {
  static std::int32_t value = 0;
  return value;
}

bool CGame::ApplyGameSettings(SGameStreamingBudgets* budgets, std::string* language, std::string* languagePack) {
  const char* path = m_SettingsFilePath.c_str();
  if (!fs::exists(path)) return false;
  parser::tree* script = parser::Parse(path, "main");
  if (!script) {
    SC_LOGC_FATAL(kGameSettingsFatal,
                  "game.ini file cannot be parsed: make sure game.ini file uses <new_parser> format!");
    return false;
  }

  SettingsStatements names;
  std::map<std::string, SettingsStatements> skus;
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    names[stmt.get_name()] = stmt;
    if (std::strcmp(stmt.get_name(), "SkuOverride") == 0 && stmt.get_param(0).is_string()) {
      SettingsStatements& sku = skus[stmt.get_param(0).get_string().c_str()];
      for (parser::func_iterator child = stmt.get_child_stmt(); child; ++child) sku[child.get_name()] = child;
    }
  }

  SGameSettingsRead read;
  SettingsRead(names, read);
  if (m_SkuId[0]) {
    // The SKU's own block overrides what it sets; an absent SKU block changes nothing.
    SGameSettingsRead sku;
    const auto it = skus.find(m_SkuId);
    if (it != skus.end()) {
      SettingsRead(it->second, sku);
      const auto take = [](bool has, auto& dst, const auto& src) {
        if (has) dst = src;
      };
      take(sku.m_HasTextureStreamMem, read.m_TextureStreamMem, sku.m_TextureStreamMem);
      read.m_HasTextureStreamMem |= sku.m_HasTextureStreamMem;
      take(sku.m_HasAsyncTextureStreamMem, read.m_AsyncTextureStreamMem, sku.m_AsyncTextureStreamMem);
      read.m_HasAsyncTextureStreamMem |= sku.m_HasAsyncTextureStreamMem;
      take(sku.m_HasTemporalPrealloc, read.m_TemporalPrealloc, sku.m_TemporalPrealloc);
      read.m_HasTemporalPrealloc |= sku.m_HasTemporalPrealloc;
      take(sku.m_HasHSMsCount, read.m_HSMsCount, sku.m_HSMsCount);
      read.m_HasHSMsCount |= sku.m_HasHSMsCount;
      take(sku.m_HasMaxEnvprobe, read.m_MaxEnvprobeCm, sku.m_MaxEnvprobeCm);
      read.m_HasMaxEnvprobe |= sku.m_HasMaxEnvprobe;
      take(sku.m_HasSlowRegionLoading, read.m_SlowRegionLoading, sku.m_SlowRegionLoading);
      read.m_HasSlowRegionLoading |= sku.m_HasSlowRegionLoading;
      take(sku.m_HasProductionState, read.m_ProductionState, sku.m_ProductionState);
      read.m_HasProductionState |= sku.m_HasProductionState;
      take(sku.m_HasGameName, read.m_GameName, sku.m_GameName);
      read.m_HasGameName |= sku.m_HasGameName;
      take(sku.m_HasLocale, read.m_Locale, sku.m_Locale);
      read.m_HasLocale |= sku.m_HasLocale;
      take(sku.m_HasLocaleRpack, read.m_LocaleRpack, sku.m_LocaleRpack);
      read.m_HasLocaleRpack |= sku.m_HasLocaleRpack;
      take(sku.m_HasExeCoreName, read.m_ExeCoreName, sku.m_ExeCoreName);
      read.m_HasExeCoreName |= sku.m_HasExeCoreName;
      take(sku.m_HasRegion, read.m_Region, sku.m_Region);
      read.m_HasRegion |= sku.m_HasRegion;
      read.m_KeepResources |= sku.m_KeepResources;
      read.m_AutoCreateProxyInGame |= sku.m_AutoCreateProxyInGame;
      read.m_AutoGenerateProxyPrefabs |= sku.m_AutoGenerateProxyPrefabs;
      read.m_AggressiveStreaming |= sku.m_AggressiveStreaming;
      read.m_EnablePS3GamePad |= sku.m_EnablePS3GamePad;
      read.m_EnablePS4GamePad |= sku.m_EnablePS4GamePad;
      read.m_EnablePatching |= sku.m_EnablePatching;
    }
  }
  script->release();

  if (budgets) {
    if (read.m_HasTextureStreamMem) budgets->m_TextureStreamMem = std::max(read.m_TextureStreamMem, 0);
    if (read.m_HasAsyncTextureStreamMem) budgets->m_AsyncTextureStreamMem = std::max(read.m_AsyncTextureStreamMem, 0);
    if (read.m_HasTemporalPrealloc) budgets->m_TemporalTexturePreallocMem = read.m_TemporalPrealloc;
    if (read.m_HasHSMsCount) budgets->m_HSMsCount = std::max(read.m_HSMsCount, 0);
  }
  if (read.m_HasMaxEnvprobe) m_GameConfig.m_MaxEnvprobeCellSize = static_cast<float>(read.m_MaxEnvprobeCm) * 0.01f;
  if (read.m_HasProductionState)
    m_GameConfig.m_ProductionState = EProductionState::FromString(read.m_ProductionState.c_str());
  if (read.m_HasGameName) m_GameConfig.m_GameName = SettingsWiden(read.m_GameName);
  if (read.m_HasLocale && language) *language = read.m_Locale;
  if (read.m_HasLocaleRpack && languagePack) *languagePack = read.m_LocaleRpack;
  if (read.m_HasExeCoreName) m_GameConfig.m_GameExeCoreName = read.m_ExeCoreName;
  if (read.m_HasRegion) m_GameConfig.m_Region = read.m_Region;
  if (read.m_HasSlowRegionLoading && m_RunMode != kRunModeEditor) GetSlowRegionLoading() = read.m_SlowRegionLoading;
  if (read.m_KeepResources) m_KeepResources = 1;
  if (read.m_AutoCreateProxyInGame) m_GameConfig.m_AutoCreateProxyInGame = true;
  if (read.m_AutoGenerateProxyPrefabs) m_GameConfig.m_AutoGenerateProxyPrefabs = true;
  if (read.m_AggressiveStreaming) m_GameConfig.m_AggressiveStreaming = true;
  if (read.m_EnablePS3GamePad) m_GameConfig.m_EnablePS3GamePad = true;
  if (read.m_EnablePS4GamePad) m_GameConfig.m_EnablePS4GamePad = true;
  if (read.m_EnablePatching) m_PatchingEnabled = true;
  return true;
}

void CGame::LoadStoredVideoSettings(SVideoSettings* settings) {
  if (!m_VideoSettings) return;
  CVideoSettings& owner = *m_VideoSettings;
  owner.LoadPresets();
  SVideoSettings& record = settings ? *settings : owner.GetCurrent();
  if (owner.IsResetRequested() || settings) {
    record.LoadDefaults(owner.GetPendingLevel(), owner.GetCmdLine());
    owner.RequestReset(false);
  }
  // Older stored versions: 0 and 1 go back to defaults, 2 gets the sharpness that the
  // upscalers of version 3 expect.
  if (record.m_Version == 0) {
    record.LoadDefaults(record.GetProfile(), SVideoSettingsCmdLine());
    record.m_Version = 1;
  }
  if (record.m_Version == 1) {
    record.LoadDefaults(record.GetProfile(), owner.GetCmdLine());
    record.m_Version = 2;
  }
  if (record.m_Version == 2) {
    if (record.m_Upscaler == 1 || record.m_Upscaler == 4) record.m_Sharpness = 0.5f;
    record.m_Version = 3;
    owner.SetChanged(true);
  }
  if (g_pRenderer && !g_pRenderer->IsNullRenderer()) {
    record.SanityCheck(m_RunMode == kRunModeEditor);
    // A record that never saw this display takes the current output's HDR range.
    if (record.GetHdrMinLuminance() == 0.f) {
      const RendererAPI::SOutputInfo output = RendererAPI::GetOutput(record.GetMonitorIndex());
      record.SetHdrMinLuminance(output.m_MinLuminance);
      record.SetHdrMaxLuminance(output.m_MaxLuminance);
      record.m_HdrLuminanceInitialized = true;
    }
  }
  if (!settings) owner.SetApplied(true);
}

bool CGame::SaveVideoSettings(const char* path) {
  if (!m_VideoSettings || !path || !m_VideoSettings->IsSavingEnabled() || !m_VideoSettings->IsChanged()) return false;
  fs::file out(path, fs::file::MODE_WRITE);
  if (!out.is_open()) {
    SC_LOG_ERROR("Game: cannot write the video settings to '{}'; not saved", path);
    return false;
  }
  return m_VideoSettings->GetCurrent().Save(out, true);
}
