#pragma once
// CLevel, reduced to what game objects and the frame loop use so far: the ID index and
// its counters, the level's clocks, its time-handler manager, its list of active
// game-script objects and its per-frame update order; its world is the ILevel part.
// Registered as the engine class of kind 0x1000: module loading makes it through the class
// factory from a level file's level record (script class Level).
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/CTimeHandlerManager.h"
#include "simcore/engine/Levels/ILevel.h"

class CControlObject;

class CLevel : public CGSObject, public ILevel {
  QE_RTTI_DECLARE_CLASS(CLevel)

 public:
  explicit CLevel(IGSObject* script = nullptr) : CGSObject(script), m_TimeHandlers(this) {}
  ~CLevel() override = default;

  CTimeHandlerManager& GetTimeHandlerManager() { return m_TimeHandlers; }

  // --- ID index (several objects may share an ID; lookups answer the first)
  void AddToIdIndex(CGSObject* object, int id) { m_IdIndex.emplace(id, object); }
  void RemoveFromIdIndex(CGSObject* object, int id) {
    auto [first, last] = m_IdIndex.equal_range(id);
    for (auto it = first; it != last; ++it) {
      if (it->second == object) {
        m_IdIndex.erase(it);
        return;
      }
    }
  }
  // Null when no object has the ID.
  CGSObject* FindInIdIndex(int id) const {
    auto it = m_IdIndex.find(id);
    return it == m_IdIndex.end() ? nullptr : it->second;
  }
  // The next dynamic ID (atomic: objects are created from several threads).
  int NextDynamicId() { return m_DynamicIdCounter.fetch_add(1) + 1; }
  int TakeModuleId() { return m_ModuleIdCounter++; }
  // The highest ID read from the level file so far.
  void RaiseHighestLoadedId(int id) {
    if (id > m_HighestLoadedId) m_HighestLoadedId = id;
  }
  int GetHighestLoadedId() const { return m_HighestLoadedId; }

  // --- Active game-script objects
  void AddActiveObject(CGSObject* object) {
    m_ActiveObjects.push_back(object);
    object->SetGSOFlags(gso::kInGSObjects | gso::kActiveOnLevel);
  }
  void RemoveActiveObject(CGSObject* object) {
    for (auto it = m_ActiveObjects.begin(); it != m_ActiveObjects.end(); ++it) {
      if (*it == object) {
        m_ActiveObjects.erase(it);
        object->ClearGSOFlags(gso::kInGSObjects | gso::kActiveOnLevel);
        return;
      }
    }
  }
  std::size_t GetActiveObjectCount() const { return m_ActiveObjects.size(); }

  // --- Objects whose creation waits for the level loading (deferred creation)
  // List 0 takes objects created while the game loads a module, list 1 the others. Objects
  // are created from several threads, so appending takes the one process-wide lock.
  void AppendPendingCreation(CGSObject* object, bool loadingModule) {
    std::lock_guard<std::mutex> lock(PendingCreationLock());
    m_PendingCreation[loadingModule ? 0 : 1].push_back(object);
  }
  std::size_t GetPendingCreationCount(int list) const {
    std::lock_guard<std::mutex> lock(PendingCreationLock());
    return list == 0 || list == 1 ? m_PendingCreation[list].size() : 0;
  }
  // Delivers OnCreate and OnPostCreate to the objects of `list` in their creation order and
  // empties it; an object destroyed while it waited gets nothing.
  void RunPendingCreations(int list) {
    if (list != 0 && list != 1) return;
    std::vector<CGSObject*> pending;
    {
      std::lock_guard<std::mutex> lock(PendingCreationLock());
      pending.swap(m_PendingCreation[list]);
    }
    for (CGSObject* object : pending) {
      if (object->IsDestroyingOrDestroyed()) continue;
      object->CallOnCreate(nullptr);
      object->CallOnPostCreate();
    }
  }
  // Forgets a pending object (it is being destroyed before the load delivered its calls).
  void RemovePendingCreation(CGSObject* object) {
    std::lock_guard<std::mutex> lock(PendingCreationLock());
    for (std::vector<CGSObject*>& list : m_PendingCreation) std::erase(list, object);
  }

  // Spawns the root entities the level's data holds (none until level files carry
  // entities), then lets the entity systems of its world run their first sync.
  void SpawnRootEntities();
  // Whether module loading has finished with this level (set once, at the load's end).
  bool IsLoaded() const { return m_Loaded; }
  void SetLoaded() { m_Loaded = true; }

  // --- Clocks: game time in seconds, advanced by the logic tick.
  float GetTime() const { return m_Time; }
  float GetLastTime() const { return m_LastTime; }
  float GetTimeDelta() const { return m_TimeDelta; }
  void AdvanceTime(float delta) {
    m_LastTime = m_Time;
    m_Time += delta;
    m_TimeDelta = delta;
  }

  // Whether the level runs the entity-component system (its objects may come from prefabs).
  bool IsCbsEnabled() const { return m_CbsEnabled; }
  void SetCbsEnabled(bool on) { m_CbsEnabled = on; }
  bool IsSimulating() const { return m_Simulate; }
  void SetSimulate(bool on) { m_Simulate = on; }
  bool IsEditorUpdate() const { return m_EditorUpdate; }
  void SetEditorUpdate(bool on) { m_EditorUpdate = on; }

  // --- The level's part of the tick
  void PreUpdateFrame() {}
  // Game mode, simulating: frame handlers, then the animation handlers, then post-update.
  // Editor mode: the editor handlers.
  void UpdateFrame() {
    if (m_EditorUpdate) {
      m_TimeHandlers.CallOnFrameEditor();
      if (m_TimeDelta > 0.f) m_TimeHandlers.UpdateCallMethods(m_Time);
      m_TimeHandlers.CallOnPostUpdateEditor();
      return;
    }
    if (!m_Simulate) return;
    m_TimeHandlers.CallOnFrame();
    m_TimeHandlers.CallOnPreAnimUpdate();
    m_TimeHandlers.CallOnPostAnimatorUpdate();
    m_TimeHandlers.CallOnPostAnimUpdate();
    if (m_TimeDelta > 0.f)
      m_TimeHandlers.UpdateCallMethods(m_Time);
    else
      m_TimeHandlers.PurgeCallMethods();
    m_TimeHandlers.CallOnPostUpdate();
  }
  void PostUpdateFrame() {}

  // --- Objects whose stored matrix failed validation when loaded (the list is made on
  // first use; the editor reads it). A destroyed object leaves the list.
  void ReportInvalidMatrix(CControlObject* object) {
    if (!m_InvalidMatrixObjects) m_InvalidMatrixObjects = std::make_unique<std::vector<CControlObject*>>();
    m_InvalidMatrixObjects->push_back(object);
  }
  void ForgetInvalidMatrix(const CControlObject* object) {
    if (m_InvalidMatrixObjects) std::erase(*m_InvalidMatrixObjects, object);
  }
  // --- Rendered-frame numbers: one read by thread contexts 0 and 2, one by the others.
  std::uint32_t GetRenderedFrame() const;
  // `hostAndRender` selects the number of contexts 0 and 2.
  void SetRenderedFrame(bool hostAndRender, std::uint32_t frame) { m_RenderedFrame[hostAndRender ? 0 : 1] = frame; }

  // Null until an object was reported.
  const std::vector<CControlObject*>* GetInvalidMatrixObjects() const { return m_InvalidMatrixObjects.get(); }

 private:
  static std::mutex& PendingCreationLock() {
    static std::mutex lock;
    return lock;
  }

  CTimeHandlerManager m_TimeHandlers;
  std::vector<CGSObject*> m_PendingCreation[2];
  std::multimap<int, CGSObject*> m_IdIndex;
  std::atomic<int> m_DynamicIdCounter{0};
  int m_ModuleIdCounter = 0;
  int m_HighestLoadedId = 0;
  std::vector<CGSObject*> m_ActiveObjects;
  float m_Time = 0.f;
  float m_LastTime = 0.f;
  float m_TimeDelta = 0.f;
  bool m_Simulate = true;
  bool m_CbsEnabled = false;
  bool m_EditorUpdate = false;
  bool m_Loaded = false;
  std::unique_ptr<std::vector<CControlObject*>> m_InvalidMatrixObjects;
  std::uint32_t m_RenderedFrame[2] = {0, 0};
};

inline std::uint32_t CLevel::GetRenderedFrame() const {
  const std::uint32_t context = g_ThreadContextManager.GetThreadContext();
  return m_RenderedFrame[(context == 0 || context == 2) ? 0 : 1];
}
