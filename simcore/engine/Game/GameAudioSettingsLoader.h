#pragma once
// Reading the game's audio settings scripts (".scr"): the per-game record and the
// process-wide volume defaults that other audio code reads. Statements are matched
// case-insensitively; unknown statements are ignored, so older files keep loading.
#include <cstdint>

struct SGameAudioSettings;

// The process-wide volume defaults; volumes 0-100.
struct SDefaultAudioVolumes {
  float m_MaxVolumeScale = 0.01f;  // 1 / "MaxVolume"
  std::int32_t m_FxVolume = 80;
  std::int32_t m_WaveVolume = 80;
  std::int32_t m_SpeechVolume = 80;
  std::int32_t m_MovieVolume = 80;
  std::int32_t m_MovieVolumeSource = 0;
};

// The process-wide defaults (main thread only).
SDefaultAudioVolumes& GetDefaultAudioVolumes();

// Reads a settings script into `settings` and marks it read (second flags byte, bit 2).
// False, with the record unchanged, when the file is missing or does not parse.
bool LoadGameAudioSettings(const char* path, SGameAudioSettings& settings);

// Reads the volume defaults from `gamePath`, or from `fallbackPath` when the first does not
// parse. False, with the defaults unchanged, when neither does.
bool LoadDefaultAudioVolumes(const char* gamePath = "GameDefaultAudio.scr",
                             const char* fallbackPath = "DefaultAudio.scr");
