#pragma once
// Per-frame call kinds of the component system manager. Least form until the
// entity-component core is built; the values are fixed (call tables are indexed by them).
namespace cbs::Call {

enum TYPE : int {
  OnFrame = 0,
  OnFrameEditor = 1,
  OnPostUpdate = 2,
  OnPostUpdateEditor = 3,
  OnSync = 4,
  // Accepted when calls are added, removed or invoked, never stored: the editor's kind in
  // editor mode, the game's otherwise (mapped by CSystemCallManager::GetSlot).
  OnFrameForMode = 6,
  OnPostUpdateForMode = 7,
};

inline constexpr int kCount = 5;

}  // namespace cbs::Call
