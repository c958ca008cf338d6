#pragma once
// The renderer's video settings record, reduced to what the game object builds at start and
// stores between runs: one record per quality profile, filled from the renderer's defaults
// with the command line's overrides applied, plus the values the stored-settings migration
// touches. The other settings join with the video settings code.
#include <cstdint>

namespace fs {
class ifile;
}

// Video options given on the command line; they win over a profile's defaults.
struct SVideoSettingsCmdLine {
  SVideoSettingsCmdLine() = default;
};

struct SVideoSettings {
  static constexpr std::int32_t kNoProfile = -1;
  // Version of the stored settings this build writes.
  static constexpr std::int32_t kCurrentVersion = 3;

  SVideoSettings() = default;

  // Fills the record with the defaults of `profile` (an EVideoLevel value: 0 Performance,
  // 1 Balanced, 2 Quality, 3 HiRes, 5 QualityRT, 6 Lowest), then applies `cmdLine`. The
  // stored version is kept.
  void LoadDefaults(std::int32_t profile, const SVideoSettingsCmdLine& cmdLine) {
    static_cast<void>(cmdLine);
    m_Profile = profile;
    m_Upscaler = 0;
    m_Sharpness = 0.f;
    m_HdrMinLuminance = 0.f;
    m_HdrMaxLuminance = 0.f;
    m_HdrLuminanceInitialized = false;
    m_TexQuality = 4;
  }
  // The profile whose defaults the record holds; kNoProfile before LoadDefaults.
  std::int32_t GetProfile() const { return m_Profile; }

  // Reads a stored settings script; false (record unchanged) when the file is missing or
  // does not parse. Unknown statements are skipped.
  bool Load(const char* path);
  // Writes the record as a settings script, option declarations first when `header`.
  // False when a write failed.
  bool Save(fs::ifile& file, bool header) const;
  // Brings out-of-range values back into range (sharpness 0..1, luminances not negative).
  void SanityCheck(bool editor);

  // Texture quality: 2 low, 3 medium, 4 normal, 5 high.
  void SetTexQuality(std::int32_t quality) { m_TexQuality = quality; }
  std::int32_t GetTexQuality() const { return m_TexQuality; }
  void SetSecondaryWindowOn(bool on) { m_SecondaryWindowOn = on; }
  bool IsSecondaryWindowOn() const { return m_SecondaryWindowOn; }

  std::int32_t m_Version = 0;
  std::int32_t m_Upscaler = 0;  // 0 TAAU, 1 DLSS, 2 FSR2, 3 FSR3, 4 XeSS
  float m_Sharpness = 0.f;      // 0..1
  float m_HdrMinLuminance = 0.f;
  float m_HdrMaxLuminance = 0.f;
  bool m_HdrLuminanceInitialized = false;
  std::int32_t m_TexQuality = 4;
  bool m_SecondaryWindowOn = false;

 private:
  std::int32_t m_Profile = kNoProfile;
};
