#pragma once
// CVideoSettings: the game's video settings holder, owned by CGame. It keeps one record per
// quality profile plus the one in use, the command-line overrides they were built with and
// the marks that say whether the record in use may be saved and has changed.
#include <cstddef>
#include <cstdint>

#include "rendercore/Renderer/SVideoSettings.h"

class CVideoSettings {
 public:
  static constexpr std::size_t kRecordCount = 6;
  static constexpr std::size_t kPresetCount = 5;
  static constexpr std::size_t kCurrentRecord = 5;
  // Profiles whose defaults fill the first five records, in record order.
  static constexpr std::int32_t kDefaultProfiles[kPresetCount] = {0, 1, 6, 5, 2};

  CVideoSettings() { LoadPresets(); }
  CVideoSettings(const CVideoSettings&) = delete;
  CVideoSettings& operator=(const CVideoSettings&) = delete;

  // Refills the five preset records from the renderer's defaults.
  void LoadPresets() {
    for (std::size_t i = 0; i < kPresetCount; ++i) m_Records[i].LoadDefaults(kDefaultProfiles[i], m_CmdLine);
  }

  // Null for an index past the last record.
  const SVideoSettings* GetRecord(std::size_t index) const {
    return index < kRecordCount ? &m_Records[index] : nullptr;
  }
  // The record the game runs with.
  SVideoSettings& GetCurrent() { return m_Records[kCurrentRecord]; }
  const SVideoSettings& GetCurrent() const { return m_Records[kCurrentRecord]; }
  const SVideoSettingsCmdLine& GetCmdLine() const { return m_CmdLine; }

  // Profile asked for on the command line; -1 when none.
  std::int32_t GetPendingLevel() const { return m_PendingLevel; }
  void SetPendingLevel(std::int32_t level) { m_PendingLevel = level; }
  bool IsResetRequested() const { return m_ResetRequested; }
  void RequestReset(bool on) { m_ResetRequested = on; }
  bool IsSaveAllowed() const { return m_SaveAllowed; }
  void SetSaveAllowed(bool on) { m_SaveAllowed = on; }
  bool IsChanged() const { return m_Changed; }
  void SetChanged(bool on) { m_Changed = on; }
  bool IsApplied() const { return m_Applied; }
  void SetApplied(bool on) { m_Applied = on; }
  // Binds the settings to the window the renderer draws into (`editorForm` for an editor's
  // host window; `hostFlags` the host's window flags). False, nothing bound, for a null
  // window: the renderer cannot use it.
  bool SetUpWindow(void* window, bool editorForm, std::uint32_t hostFlags) {
    static_cast<void>(editorForm);
    static_cast<void>(hostFlags);
    if (!window) return false;
    m_Window = window;
    return true;
  }
  // The bound window; null before SetUpWindow.
  void* GetWindow() const { return m_Window; }

 private:
  SVideoSettingsCmdLine m_CmdLine;
  SVideoSettings m_Records[kRecordCount];
  std::int32_t m_PendingLevel = -1;
  bool m_ResetRequested = false;
  bool m_SaveAllowed = true;
  bool m_Changed = false;
  bool m_Applied = false;
  void* m_Window = nullptr;
};
