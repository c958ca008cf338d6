#include "simcore/engine/GameScript/CTimeHandlerManager.h"

#include <algorithm>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/GSObjectFlags.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"

namespace {

using ThmLock = std::lock_guard<std::recursive_mutex>;

// Kinds in registration order, with their insertion rule.
enum class ThmInsert { Priority, Back };
struct ThmKind {
  std::uint64_t m_Bit;
  ThmInsert m_Insert;
  std::uint64_t m_PriorityMask;
};
constexpr ThmKind kThmKinds[] = {
    {igso::kOnFrame, ThmInsert::Priority, igso::kFramePriorityMask},
    {igso::kOnFrameEditor, ThmInsert::Priority, 0},
    {igso::kOnPreAnimUpdate, ThmInsert::Priority, 0},
    {igso::kOnPostAnimatorUpdate, ThmInsert::Back, 0},
    {igso::kOnPostAnimUpdate, ThmInsert::Back, 0},
    {igso::kOnPostUpdate, ThmInsert::Priority, igso::kPostUpdatePriorityMask},
    {igso::kOnPostUpdateEditor, ThmInsert::Priority, 0},
};
// Kinds whose second registration replaces the first (taking the new priority).
constexpr std::uint64_t kThmReplaced = igso::kOnFrame | igso::kOnPreAnimUpdate | igso::kOnPostUpdate;

void ThmClearEntry(CTimeHandlerManager::EntryList& list, const IGSObject* object) {
  for (CTimeHandlerManager::SEntry& e : list)
    if (e.m_Object == object) e.m_Object = nullptr;
}

void ThmDropNulls(CTimeHandlerManager::EntryList& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e.m_Object == nullptr; }),
             list.end());
}

}  // namespace

CTimeHandlerManager::CTimeHandlerManager(CLevel* level) : m_Level(level) {
  m_OnFrame.reserve(64);
  m_OnFrameEditor.reserve(64);
  m_OnPreAnimUpdate.reserve(20);
  m_OnPostAnimatorUpdate.reserve(20);
  m_OnPostAnimUpdate.reserve(20);
  m_AnimUpdate.reserve(64);
  m_OnPostUpdate.reserve(64);
  m_OnPostUpdateEditor.reserve(64);
}

CTimeHandlerManager::EntryList* CTimeHandlerManager::ListOf(std::uint64_t kindBit) {
  switch (kindBit) {
    case igso::kOnFrame: return &m_OnFrame;
    case igso::kOnFrameEditor: return &m_OnFrameEditor;
    case igso::kOnPreAnimUpdate: return &m_OnPreAnimUpdate;
    case igso::kOnPostAnimatorUpdate: return &m_OnPostAnimatorUpdate;
    case igso::kOnPostAnimUpdate: return &m_OnPostAnimUpdate;
    case igso::kOnPostUpdate: return &m_OnPostUpdate;
    case igso::kOnPostUpdateEditor: return &m_OnPostUpdateEditor;
    default: return nullptr;
  }
}

std::size_t CTimeHandlerManager::GetListSize(std::uint64_t kindBit) const {
  ThmLock lock(m_HandlerLock);
  EntryList* list = const_cast<CTimeHandlerManager*>(this)->ListOf(kindBit);
  return list ? list->size() : 0;
}

void CTimeHandlerManager::RegisterHandlers(IGSObject* object, std::uint64_t mask) {
  if (!object) return;
  ThmLock lock(m_HandlerLock);
  for (const ThmKind& kind : kThmKinds) {
    if ((mask & kind.m_Bit & kThmReplaced) && (object->GetIGSOFlags() & kind.m_Bit)) {
      ThmClearEntry(*ListOf(kind.m_Bit), object);
      if (m_SnapshotKind == kind.m_Bit) ThmClearEntry(m_Snapshot, object);
      object->ClearIGSOFlags(kind.m_Bit);
    }
  }
  const CGSObject* engine = object->ToCGSObject();
  if (engine && engine->IsDestroyed()) return;
  for (const ThmKind& kind : kThmKinds) {
    if (!(mask & kind.m_Bit) || (object->GetIGSOFlags() & kind.m_Bit)) continue;
    EntryList& list = *ListOf(kind.m_Bit);
    const std::int32_t priority = static_cast<std::int32_t>(mask & kind.m_PriorityMask);
    if (kind.m_Insert == ThmInsert::Back) {
      list.push_back({priority, object});
    } else {
      // Highest stored priority first; among equals the newest registration leads.
      auto at = std::find_if(list.begin(), list.end(), [&](const SEntry& e) { return e.m_Priority <= priority; });
      list.insert(at, {priority, object});
    }
    object->SetIGSOFlags(kind.m_Bit);
  }
}

void CTimeHandlerManager::UnregisterHandlers(IGSObject* object, std::uint64_t mask) {
  if (!object) return;
  ThmLock lock(m_HandlerLock);
  for (const ThmKind& kind : kThmKinds) {
    if (!(mask & kind.m_Bit) || !(object->GetIGSOFlags() & kind.m_Bit)) continue;
    ThmClearEntry(*ListOf(kind.m_Bit), object);
    // The pass under way for this kind skips the object from now on.
    if (m_SnapshotKind == kind.m_Bit) ThmClearEntry(m_Snapshot, object);
    object->ClearIGSOFlags(kind.m_Bit);
  }
}

// Every pass walks a copy so that registrations made by the notifications (which insert
// at the front or reorder by priority) neither repeat nor skip anyone in this pass; removals
// reach the copy through m_SnapshotKind. New registrations are called from the next pass.
void CTimeHandlerManager::CallSnapshot(EntryList& list, std::uint64_t kindBit, void (IGSObject::*notify)()) {
  ThmLock lock(m_HandlerLock);
  ThmDropNulls(list);
  EntryList previous;
  previous.swap(m_Snapshot);
  const std::uint64_t previousKind = m_SnapshotKind;
  m_Snapshot = list;
  m_SnapshotKind = kindBit;
  for (std::size_t i = 0; i < m_Snapshot.size(); ++i) {
    IGSObject* object = m_Snapshot[i].m_Object;
    if (object) (object->*notify)();
  }
  m_Snapshot.swap(previous);
  m_SnapshotKind = previousKind;
  ThmDropNulls(list);
}

void CTimeHandlerManager::CallOnFrame() {
  if (m_PhysicsFrozen) return;
  CallSnapshot(m_OnFrame, igso::kOnFrame, &IGSObject::OnFrame);
}

void CTimeHandlerManager::CallOnFrameEditor() {
  CallSnapshot(m_OnFrameEditor, igso::kOnFrameEditor, &IGSObject::OnFrameEditor);
}

void CTimeHandlerManager::CallOnPreAnimUpdate() {
  CallSnapshot(m_OnPreAnimUpdate, igso::kOnPreAnimUpdate, &IGSObject::OnPreAnimUpdate);
}

void CTimeHandlerManager::CallOnPostAnimatorUpdate() {
  CallSnapshot(m_OnPostAnimatorUpdate, igso::kOnPostAnimatorUpdate, &IGSObject::OnPostAnimatorUpdate);
}

void CTimeHandlerManager::CallOnPostAnimUpdate() {
  CallSnapshot(m_OnPostAnimUpdate, igso::kOnPostAnimUpdate, &IGSObject::OnPostAnimUpdate);
}

void CTimeHandlerManager::CallOnPostUpdate() {
  if (m_PhysicsFrozen) return;
  CallSnapshot(m_OnPostUpdate, igso::kOnPostUpdate, &IGSObject::OnPostUpdate);
}

void CTimeHandlerManager::CallOnPostUpdateEditor() {
  CallSnapshot(m_OnPostUpdateEditor, igso::kOnPostUpdateEditor, &IGSObject::OnPostUpdateEditor);
}

void CTimeHandlerManager::AddAnimUpdateObject(CGSObject* object) {
  if (!object) return;
  ThmLock lock(m_HandlerLock);
  if (object->GetGSOFlags() & gso::kInAnimUpdateList) return;
  m_AnimUpdate.push_back(object);
  object->SetGSOFlags(gso::kInAnimUpdateList);
}

void CTimeHandlerManager::RemoveAnimUpdateObject(CGSObject* object, std::uint64_t flags) {
  if (!object || !(flags & gso::kInAnimUpdateList) || !(object->GetGSOFlags() & gso::kInAnimUpdateList)) return;
  ThmLock lock(m_HandlerLock);
  bool found = false;
  for (CGSObject*& entry : m_AnimUpdate) {
    if (entry == object) {
      entry = nullptr;
      found = true;
    }
  }
  if (found) object->ClearGSOFlags(gso::kInAnimUpdateList);
}

void CTimeHandlerManager::UpdateAnimations(void (*update)(CGSObject*, void*), void* user) {
  ThmLock lock(m_HandlerLock);
  // A copy, so an update that adds or removes models does not disturb the walk; removed
  // objects are checked against the live list before each call.
  const std::vector<CGSObject*> snapshot = m_AnimUpdate;
  for (CGSObject* object : snapshot) {
    if (!object) continue;
    if (std::find(m_AnimUpdate.begin(), m_AnimUpdate.end(), object) == m_AnimUpdate.end()) continue;
    if (update) update(object, user);
  }
  // Without this the list would grow by one entry per registration for the level's life.
  m_AnimUpdate.erase(std::remove(m_AnimUpdate.begin(), m_AnimUpdate.end(), nullptr), m_AnimUpdate.end());
}

std::size_t CTimeHandlerManager::GetAnimUpdateListSize() const {
  ThmLock lock(m_HandlerLock);
  return m_AnimUpdate.size();
}

// --- Section: timed method calls

float CTimeHandlerManager::LevelTime() const { return m_Level ? m_Level->GetTime() : 0.f; }

void CTimeHandlerManager::ClearTimedBitIfIdle(CGSObject* engine) {
  if (!engine) return;
  for (const STimedCall& call : m_TimedCalls)
    if (call.m_Engine == engine) return;
  engine->ClearGSOFlags(gso::kHasTimedCalls);
}

void CTimeHandlerManager::RegisterCallMethod(IGSObject* target, const CRTTIVoidMethod* method, float delay,
                                             float extra, float offset, bool looped) {
  CGSObject* engine = target ? target->ToCGSObject() : nullptr;
  if (!engine || !method || engine->IsDestroyed()) return;
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  STimedCall* entry = nullptr;
  if (looped) {
    for (STimedCall& call : m_TimedCalls)
      if (call.m_Engine && call.m_Target == target && call.m_Method == method) {
        entry = &call;
        break;
      }
  }
  if (!entry) {
    m_TimedCalls.push_back(STimedCall{engine, target, method, (engine->GetGSOFlags() & gso::kFrozenMethods) != 0,
                                      false, false, 0.f, 0.f, 0.f});
    entry = &m_TimedCalls.back();
  }
  entry->m_StartTime = entry->m_Frozen ? delay + offset : LevelTime() + offset;
  entry->m_Delay = delay;
  entry->m_ExtraDelay = extra;
  entry->m_Looped = looped;
  entry->m_HasExtraDelay = extra > 0.f;
  engine->SetGSOFlags(gso::kHasTimedCalls);
}

void CTimeHandlerManager::UnregisterCallMethods(IGSObject* target) {
  if (target) CancelCallMethods(target->ToCGSObject());
}

void CTimeHandlerManager::CancelCallMethods(CGSObject* engine) {
  if (!engine) return;
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  for (STimedCall& call : m_TimedCalls)
    if (call.m_Engine == engine) call.m_Engine = nullptr;
  engine->ClearGSOFlags(gso::kHasTimedCalls);
}

void CTimeHandlerManager::UnregisterCallMethod(IGSObject* target, const CRTTIVoidMethod* method) {
  if (!target) return;
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  CGSObject* engine = target->ToCGSObject();
  for (STimedCall& call : m_TimedCalls)
    if (call.m_Engine && call.m_Target == target && call.m_Method == method) call.m_Engine = nullptr;
  ClearTimedBitIfIdle(engine);
}

void CTimeHandlerManager::FreezeCallMethod(IGSObject* target, const CRTTIVoidMethod* method) {
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  const float now = LevelTime();
  for (STimedCall& call : m_TimedCalls) {
    if (!call.m_Engine || call.m_Frozen || call.m_Target != target || call.m_Method != method) continue;
    call.m_Frozen = true;
    call.m_StartTime = call.m_Delay - now + call.m_StartTime;
  }
}

void CTimeHandlerManager::FreezeCallMethods(IGSObject* target) {
  CGSObject* engine = target ? target->ToCGSObject() : nullptr;
  if (!engine) return;
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  engine->SetGSOFlags(gso::kFrozenMethods);
  const float now = LevelTime();
  for (STimedCall& call : m_TimedCalls) {
    if (call.m_Engine != engine || call.m_Frozen) continue;
    call.m_Frozen = true;
    call.m_StartTime = call.m_Delay - now + call.m_StartTime;
  }
}

void CTimeHandlerManager::UnfreezeCallMethod(IGSObject* target, const CRTTIVoidMethod* method) {
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  const float now = LevelTime();
  for (STimedCall& call : m_TimedCalls) {
    if (!call.m_Engine || !call.m_Frozen || call.m_Target != target || call.m_Method != method) continue;
    call.m_Frozen = false;
    call.m_StartTime = now - call.m_Delay + call.m_StartTime;
  }
}

void CTimeHandlerManager::UnfreezeCallMethods(IGSObject* target) {
  CGSObject* engine = target ? target->ToCGSObject() : nullptr;
  if (!engine) return;
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  engine->ClearGSOFlags(gso::kFrozenMethods);
  const float now = LevelTime();
  for (STimedCall& call : m_TimedCalls) {
    if (call.m_Engine != engine || !call.m_Frozen) continue;
    call.m_Frozen = false;
    call.m_StartTime = now - call.m_Delay + call.m_StartTime;
  }
}

void CTimeHandlerManager::UnregisterAllCallMethods() {
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  for (STimedCall& call : m_TimedCalls) {
    if (call.m_Engine) call.m_Engine->ClearGSOFlags(gso::kHasTimedCalls);
    call.m_Engine = nullptr;
  }
  // A method running inside UpdateCallMethods may call this: its walk still holds a
  // position in the list, so entries are only released once no walk is under way.
  if (m_UpdatingCalls == 0) m_TimedCalls.clear();
}

void CTimeHandlerManager::UpdateCallMethods(float time) {
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  ++m_UpdatingCalls;
  std::size_t count = m_TimedCalls.size();
  for (auto it = m_TimedCalls.begin(); count > 0 && it != m_TimedCalls.end(); --count) {
    STimedCall& call = *it;
    if (!call.m_Engine) {
      it = m_TimedCalls.erase(it);
      continue;
    }
    if (call.m_Frozen) {
      ++it;
      continue;
    }
    const float due = call.m_Delay + (call.m_HasExtraDelay ? call.m_ExtraDelay : 0.f);
    if (due > time - call.m_StartTime) {
      ++it;
      continue;
    }
    if (call.m_Looped) call.m_StartTime = time;
    if (call.m_Target && call.m_Method) call.m_Method->InvokeAsVoid(call.m_Target);
    if (!call.m_Looped) {
      CGSObject* engine = call.m_Engine;
      it = m_TimedCalls.erase(it);
      ClearTimedBitIfIdle(engine);
    } else {
      ++it;
    }
  }
  --m_UpdatingCalls;
}

void CTimeHandlerManager::PurgeCallMethods() {
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  if (m_UpdatingCalls == 0) m_TimedCalls.remove_if([](const STimedCall& c) { return c.m_Engine == nullptr; });
}

std::size_t CTimeHandlerManager::GetTimedCallCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_TimedCallLock);
  return m_TimedCalls.size();
}
