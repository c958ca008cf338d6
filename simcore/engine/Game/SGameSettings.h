#pragma once
// What the game settings file ("game.ini", or the file named by "ini=") sets on the game,
// and the streaming budgets it hands to the renderer's start-up. A key absent from the file
// leaves the value as it was.
#include <cstdint>
#include <string>

// Production states of content; any other text reads as Unknown.
namespace EProductionState {
enum TYPE : std::int32_t {
  Unknown = 0,
  None = 1,
  Obsolete = 2,
  Temp = 4,
  Debug = 8,
  Legacy = 16,
  Prototype = 32,
  InDevelopment = 64,
  Verified = 128,
};
// Exact, case-sensitive names; Unknown for any other text or null.
TYPE FromString(const char* text);
}  // namespace EProductionState

// Budgets for the renderer's start-up; negative values from the file are stored as 0.
struct SGameStreamingBudgets {
  std::int32_t m_TextureStreamMem = 0;
  std::int32_t m_AsyncTextureStreamMem = 0;
  std::int32_t m_TemporalTexturePreallocMem = 0;
  std::int32_t m_HSMsCount = 0;
};

// The game's values that the settings file sets.
struct SGameConfig {
  EProductionState::TYPE m_ProductionState = EProductionState::Unknown;
  std::u16string m_GameName;
  std::string m_GameExeCoreName;
  std::string m_Region;
  float m_MaxEnvprobeCellSize = 0.f;  // metres
  bool m_AggressiveStreaming = false;
  bool m_AutoCreateProxyInGame = false;
  bool m_AutoGenerateProxyPrefabs = false;
  bool m_EnablePS3GamePad = false;
  bool m_EnablePS4GamePad = false;
};

// The global slow-region-loading value (set from the settings file outside the editor).
std::int32_t& GetSlowRegionLoading();
