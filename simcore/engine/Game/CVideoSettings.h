#pragma once
// CVideoSettings: the game's video settings holder, owned by CGame. It keeps one record per
// quality profile plus the one in use, the command-line overrides they were built with and
// the marks that say whether the record in use may be saved and has changed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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
  bool IsSavingEnabled() const { return m_SaveAllowed; }
  void SetIsSavingEnabled(bool on) { m_SaveAllowed = on; }
  bool IsChanged() const { return m_Changed; }
  // Marking the record changed also marks it dirty for the next frame step's ApplyChanges.
  void SetChanged(bool on) {
    m_Changed = on;
    if (on) m_DirtyFlags |= kDirtyRecord;
  }
  // What changed since the last ApplyChanges; 0 when nothing.
  static constexpr std::uint32_t kDirtyRecord = 1;
  std::uint32_t GetDirtyFlags() const { return m_DirtyFlags; }
  void MarkDirty(std::uint32_t flags) { m_DirtyFlags |= flags; }
  // Applies what changed: the null renderer has no device, post-processing or shadow maps to
  // rebuild, so applying only takes the dirty flags. True when something had changed.
  bool ApplyChanges() {
    if (m_DirtyFlags == 0) return false;
    m_DirtyFlags = 0;
    m_Applied = true;
    return true;
  }

  // --- Listeners told (with the dirty flags) after settings were applied.
  using Listener = std::function<void(std::uint32_t dirtyFlags)>;
  // Registers a listener; its id for RemoveListener. One added while the list is being
  // notified joins after that notification.
  std::uint32_t AddListener(Listener listener) {
    const std::uint32_t id = ++m_LastListenerId;
    (m_ListenersBusy ? m_AddedListeners : m_Listeners).push_back({id, std::move(listener), true});
    return id;
  }
  // Marks the listener dead: it is never called again and leaves the list at the next
  // notification. Unknown ids do nothing.
  void RemoveListener(std::uint32_t id) {
    for (std::vector<SListener>* list : {&m_Listeners, &m_AddedListeners})
      for (SListener& l : *list)
        if (l.m_Id == id) l.m_Alive = false;
  }
  // Calls every live listener with `dirtyFlags`, drops the dead ones, then takes in those
  // added meanwhile. A listener may add or remove listeners (itself too).
  void NotifyListeners(std::uint32_t dirtyFlags) {
    m_ListenersBusy = true;
    // By index: the list itself does not change while busy, but a listener's own removal
    // only marks it.
    for (std::size_t i = 0; i < m_Listeners.size(); ++i)
      if (m_Listeners[i].m_Alive) m_Listeners[i].m_Call(dirtyFlags);
    std::vector<SListener> kept;
    for (SListener& l : m_Listeners)
      if (l.m_Alive) kept.push_back(std::move(l));
    m_Listeners.swap(kept);
    m_ListenersBusy = false;
    for (SListener& l : m_AddedListeners)
      if (l.m_Alive) m_Listeners.push_back(std::move(l));
    m_AddedListeners.clear();
  }
  std::size_t GetListenerCount() const { return m_Listeners.size() + m_AddedListeners.size(); }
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
  struct SListener {
    std::uint32_t m_Id;
    Listener m_Call;
    bool m_Alive;
  };

  SVideoSettingsCmdLine m_CmdLine;
  SVideoSettings m_Records[kRecordCount];
  std::int32_t m_PendingLevel = -1;
  bool m_ResetRequested = false;
  bool m_SaveAllowed = true;
  bool m_Changed = false;
  bool m_Applied = false;
  void* m_Window = nullptr;
  std::uint32_t m_DirtyFlags = 0;
  std::vector<SListener> m_Listeners;
  std::vector<SListener> m_AddedListeners;  // registered while the list was being notified
  std::uint32_t m_LastListenerId = 0;
  bool m_ListenersBusy = false;
};
