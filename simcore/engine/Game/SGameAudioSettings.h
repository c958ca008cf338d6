#pragma once
// The game's audio configuration, owned by CGame. Defaults as the game starts without any
// audio settings file; LoadGameAudioSettings fills it from "DefaultAudio.scr" when present.
#include <cstdint>
#include <string>

namespace fs {
class ifile;
}

struct SGameAudioSettings {
  // The volumes every game starts from (0-100) unless a defaults file changes them.
  static constexpr std::int32_t kDefaultVolume = 80;

  std::int32_t m_Channels[2] = {0, 32};
  std::int32_t m_MixFrequency[2] = {0, 48000};
  std::uint8_t m_Flags = 0;   // bits 0-1 ForceSoftware, 2-3 ForceSoftwareEAX, 4-5 ForceNoFXes, 6-7 UseEAX
  std::uint8_t m_Flags2 = 0;  // bit 0 ExtraSounds01, 1 EAX unavailable, 2 file read
  std::int32_t m_OutputApi[2] = {6, 6};  // 0 NoSound, 6 FMOD
  std::int32_t m_Quality3D[2] = {2, 2};  // low 0, medium 1, high 2
  std::int32_t m_MixerBlocks[2] = {0, 0};
  std::int32_t m_FxVolume = kDefaultVolume;
  std::int32_t m_WaveVolume = kDefaultVolume;
  std::int32_t m_SpeechVolume = kDefaultVolume;
  std::int32_t m_MovieVolume = kDefaultVolume;
  std::int32_t m_MovieVolumeSource = 0;
  bool m_EventSystemEnabled = true;
  std::string m_GlobalSettings;

  // Reads a settings script (see LoadGameAudioSettings); false, record unchanged, when the
  // file is missing or does not parse.
  bool Load(const char* path);
  // Writes the record as a settings script, with the option declarations first when
  // `header`. False when a write failed.
  bool Write(fs::ifile& file, bool header) const;
  // Writes the whole record with its header to `path`; false (nothing written) when the
  // file cannot be opened.
  bool SaveAs(const char* path) const;
  // The file name of a sound API id; "NoSound" for ids without one.
  static const char* ApiName(std::int32_t api);
};

// The audio settings record under the name the audio code uses.
using SAudioSettings = SGameAudioSettings;
