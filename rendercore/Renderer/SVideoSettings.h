#pragma once
// The renderer's video settings record, reduced to what the game object builds at start:
// one record per quality profile, filled from the renderer's defaults with the command
// line's overrides applied. The individual settings join with the video settings code.
#include <cstdint>

// Video options given on the command line; they win over a profile's defaults.
struct SVideoSettingsCmdLine {
  SVideoSettingsCmdLine() = default;
};

struct SVideoSettings {
  static constexpr std::int32_t kNoProfile = -1;

  SVideoSettings() = default;

  // Fills the record with the defaults of `profile` (an EVideoLevel value: 0 Performance,
  // 1 Balanced, 2 Quality, 3 HiRes, 5 QualityRT, 6 Lowest), then applies `cmdLine`.
  void LoadDefaults(std::int32_t profile, const SVideoSettingsCmdLine& cmdLine) {
    static_cast<void>(cmdLine);
    m_Profile = profile;
  }
  // The profile whose defaults the record holds; kNoProfile before LoadDefaults.
  std::int32_t GetProfile() const { return m_Profile; }

 private:
  std::int32_t m_Profile = kNoProfile;
};
