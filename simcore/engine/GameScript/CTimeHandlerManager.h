#pragma once
// CTimeHandlerManager: one per level. Keeps, per handler kind, the script objects that asked
// for a per-frame notification, and calls them when the level's update asks. Registrations
// are mirrored in the objects' IGSO flags so they can be undone and restored.
//
// Locking: one recursive handler lock, held while notifications run (a notification may
// register or unregister handlers, its own or others').
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

class CGSObject;
class CLevel;
class CRTTIVoidMethod;
class IGSObject;

class CTimeHandlerManager {
 public:
  // A list entry: the masked priority value (0 for unprioritized kinds) and the object,
  // null once removed.
  struct SEntry {
    std::int32_t m_Priority;
    IGSObject* m_Object;
  };
  using EntryList = std::vector<SEntry>;

  explicit CTimeHandlerManager(CLevel* level);
  ~CTimeHandlerManager() = default;
  CTimeHandlerManager(const CTimeHandlerManager&) = delete;
  CTimeHandlerManager& operator=(const CTimeHandlerManager&) = delete;

  // Registers the handler kinds named in `mask` (IGSO bits, with the priority bits for
  // OnFrame / OnPostUpdate). A prioritized kind registered again is replaced with the new
  // priority; a destroyed object gets nothing.
  void RegisterHandlers(IGSObject* object, std::uint64_t mask);
  // Removes the kinds named in `mask` that are registered; a call pass under way skips the
  // object from then on. Unregistered kinds are ignored.
  void UnregisterHandlers(IGSObject* object, std::uint64_t mask);

  // The call passes. OnFrame and OnPostUpdate do nothing while physics is frozen.
  void CallOnFrame();
  void CallOnFrameEditor();
  void CallOnPreAnimUpdate();
  void CallOnPostAnimatorUpdate();
  void CallOnPostAnimUpdate();
  void CallOnPostUpdate();
  void CallOnPostUpdateEditor();

  // The animation-update list: model objects whose animation advances each frame.
  // Appends `object` and sets its GSO animation bit; nothing when it is listed already.
  void AddAnimUpdateObject(CGSObject* object);
  // Clears the object's entry when `flags` and the object both carry the animation bit.
  void RemoveAnimUpdateObject(CGSObject* object, std::uint64_t flags);
  // Walks a snapshot of the list, calling `update` on each live object, then drops the
  // removed entries.
  void UpdateAnimations(void (*update)(CGSObject*, void*), void* user);
  std::size_t GetAnimUpdateListSize() const;

  // --- Timed method calls (level time in seconds; their own recursive lock, held while
  // the methods run)
  // Adds a call of `method` on `target` due `delay` (+ `extra` when above 0) after the
  // level time plus `offset`; a looped call repeats and reuses an existing entry of the same
  // key. Nothing for a destroyed (or unpaired) target or a null method.
  void RegisterCallMethod(IGSObject* target, const CRTTIVoidMethod* method, float delay, float extra, float offset,
                          bool looped);
  // Cancels every timed call of the object and clears its timed-call bit.
  void UnregisterCallMethods(IGSObject* target);
  // Cancels the object's calls of one method.
  void UnregisterCallMethod(IGSObject* target, const CRTTIVoidMethod* method);
  // The engine-side form of UnregisterCallMethods (object destruction).
  void CancelCallMethods(CGSObject* engine);
  void FreezeCallMethod(IGSObject* target, const CRTTIVoidMethod* method);
  // Also sets the object's frozen bit, so calls added meanwhile start frozen.
  void FreezeCallMethods(IGSObject* target);
  void UnfreezeCallMethod(IGSObject* target, const CRTTIVoidMethod* method);
  void UnfreezeCallMethods(IGSObject* target);
  // Cancels every timed call of the level.
  void UnregisterAllCallMethods();
  // Runs the calls due at `time` (entries present at the start, in order); releases
  // cancelled and finished ones.
  void UpdateCallMethods(float time);
  // Releases cancelled entries.
  void PurgeCallMethods();
  // Entries in the list, cancelled ones included.
  std::size_t GetTimedCallCount() const;

  // True while physics reports frozen: OnFrame and OnPostUpdate passes are skipped.
  void SetPhysicsFrozen(bool frozen) { m_PhysicsFrozen = frozen; }

  // Size of a kind's list, removed entries included (for diagnostics).
  std::size_t GetListSize(std::uint64_t kindBit) const;

 private:
  EntryList* ListOf(std::uint64_t kindBit);
  void CallSnapshot(EntryList& list, std::uint64_t kindBit, void (IGSObject::*notify)());

  struct STimedCall {
    CGSObject* m_Engine;  // null once cancelled
    IGSObject* m_Target;
    const CRTTIVoidMethod* m_Method;
    bool m_Frozen;
    bool m_Looped;
    bool m_HasExtraDelay;
    float m_Delay;
    float m_ExtraDelay;
    float m_StartTime;  // remaining time while frozen
  };
  float LevelTime() const;
  void ClearTimedBitIfIdle(CGSObject* engine);

  CLevel* m_Level;
  std::list<STimedCall> m_TimedCalls;
  mutable std::recursive_mutex m_TimedCallLock;
  int m_UpdatingCalls = 0;
  mutable std::recursive_mutex m_HandlerLock;
  EntryList m_OnFrame;
  EntryList m_OnFrameEditor;
  EntryList m_OnPreAnimUpdate;
  EntryList m_OnPostAnimatorUpdate;
  EntryList m_OnPostAnimUpdate;
  std::vector<CGSObject*> m_AnimUpdate;
  EntryList m_OnPostUpdate;
  EntryList m_OnPostUpdateEditor;
  // The pass under way walks this copy; its kind says which removals null entries here.
  EntryList m_Snapshot;
  std::uint64_t m_SnapshotKind = 0;
  bool m_PhysicsFrozen = false;
};
