#pragma once
// CVideoSettings: the game's video settings holder, owned by CGame. It keeps one record per
// quality profile plus the one in use, and the command-line overrides they were built with.
#include <cstddef>
#include <cstdint>

#include "rendercore/Renderer/SVideoSettings.h"

class CVideoSettings {
 public:
  static constexpr std::size_t kRecordCount = 6;
  // Profiles whose defaults fill the first five records, in record order.
  static constexpr std::int32_t kDefaultProfiles[5] = {0, 1, 6, 5, 2};

  CVideoSettings() {
    for (std::size_t i = 0; i < 5; ++i) m_Records[i].LoadDefaults(kDefaultProfiles[i], m_CmdLine);
  }
  CVideoSettings(const CVideoSettings&) = delete;
  CVideoSettings& operator=(const CVideoSettings&) = delete;

  // Null for an index past the last record.
  const SVideoSettings* GetRecord(std::size_t index) const {
    return index < kRecordCount ? &m_Records[index] : nullptr;
  }
  const SVideoSettingsCmdLine& GetCmdLine() const { return m_CmdLine; }

 private:
  SVideoSettingsCmdLine m_CmdLine;
  SVideoSettings m_Records[kRecordCount];
};
