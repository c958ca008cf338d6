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
#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextData.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/SpawnRegistry.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/CTimeHandlerManager.h"
#include "simcore/engine/Levels/CCtrlObjGrid.h"
#include "simcore/engine/Levels/CEntityReleaseListeners.h"
#include "simcore/engine/Levels/ILevel.h"

class CBaseCamera;
class CBulletManager;
class CControlObject;
class CVarSet;
struct SExtCollInfo;
struct vec3;

class CLevel : public CGSObject, public ILevel {
  QE_RTTI_DECLARE_CLASS(CLevel)

 public:
  // The level's per-frame settings as the logic frame writes them (thread-context node kind
  // 1), and the copy the render side reads (kind 2). Their fields come with the level's frame
  // settings; the node shapes are fixed now.
  struct SFrameData {};
  struct SRenderData {};
  using FrameDataDummyNode = CThreadContextData<SFrameData, 1, 0, 0, 0>::CDummyNode;
  using RenderDataDummyNode = CThreadContextData<SRenderData, 2, 0, 0, 0>::CDummyNode;
  // Nodes of the two shapes that copy nothing: defined when the library loads, destroyed by
  // its exit handlers.
  static FrameDataDummyNode s_FrameDataDummyNode;
  static RenderDataDummyNode s_RenderDataDummyNode;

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
  // The general way into the level: appends the object to the level's list unless it is
  // there already, and with `activate` marks it active on the level. Nothing for null or a
  // destroyed object.
  virtual void AddGameObject(CGSObject* object, bool activate) {
    if (object == nullptr || (object->GetGSOFlags() & gso::kDestroyed) != 0) return;
    {
      std::lock_guard<std::mutex> lock(GameObjectListLock());
      if ((object->GetGSOFlags() & gso::kInGSObjects) == 0) {
        m_ActiveObjects.push_back(object);
        object->SetGSOFlags(gso::kInGSObjects);
      }
    }
    if (activate) object->SetGSOFlags(gso::kActiveOnLevel);
  }
  // The level's grid of control objects.
  CCtrlObjGrid& GetObjectGrid() { return m_ObjectGrid; }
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
  // Empties `list` and hands its objects over in creation order (module loading delivers
  // their calls itself, reporting progress); empty for an unknown list.
  std::vector<CGSObject*> TakePendingCreations(int list) {
    std::vector<CGSObject*> pending;
    if (list != 0 && list != 1) return pending;
    std::lock_guard<std::mutex> lock(PendingCreationLock());
    pending.swap(m_PendingCreation[list]);
    return pending;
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
  float GetTime() const override { return m_Time; }
  float GetLastTime() const { return m_LastTime; }
  float GetTimeDelta() const override { return m_TimeDelta; }
  void AdvanceTime(float delta) {
    m_LastTime = m_Time;
    m_Time += delta;
    m_TimeDelta = delta;
  }

  // --- Entities: the dynamic root (a handle, so a destroyed root simply stops resolving)
  // and the spawn bindings of the level's spawners.
  cbs::CPointer<cbs::CEntity> GetDynamicRootEntity() const override { return m_DynamicRoot; }
  void SetDynamicRootEntity(cbs::CPointer<cbs::CEntity> root) { m_DynamicRoot = root; }
  cbs::SpawnRegistry* GetSpawnRegistry() override { return &m_SpawnRegistry; }

  // Whether the level runs the entity-component system (its objects may come from prefabs).
  bool IsCbsEnabled() const { return m_CbsEnabled; }
  void SetCbsEnabled(bool on) { m_CbsEnabled = on; }
  bool IsSimulating() const { return m_Simulate; }
  void SetSimulate(bool on) { m_Simulate = on; }
  bool IsEditorUpdate() const { return m_EditorUpdate; }
  void SetEditorUpdate(bool on) { m_EditorUpdate = on; }

  // --- The level's part of the tick
  void PreUpdateFrame() { ++m_PreUpdates; }
  // Game mode, simulating: the game objects' frame handlers, then the component systems'
  // OnFrame calls of the level's world, the animation handlers, the post-update handlers and
  // the systems' OnPostUpdate calls. Editor mode: the editor handlers with OnFrameEditor and
  // OnPostUpdateEditor. A level without a world index below 64 calls no systems.
  void UpdateFrame();
  // The frame end (while simulating): the component systems' OnSync calls, run with the
  // calling thread's context value 0 (the logic copies) and the value restored after.
  void PostUpdateFrame();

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

  // --- Physics manager (not owned; null when the level has none)
  CBulletManager* GetPhysicsManager() const { return m_PhysicsManager; }
  // The same manager as the entity-component code sees it; null without one.
  IPhysicsManager* GetBulletManager() const override;
  CEntityReleaseListeners* GetEntityReleaseListeners() override { return &m_EntityReleaseListeners; }
  void SetPhysicsManager(CBulletManager* manager) { m_PhysicsManager = manager; }
  // Casts a ray: flag 0x2 tests the level's lofter geometry, 0x1 / 0x4 its physics
  // environment. The hit goes into `info` (may be null; marked for the editor in editor
  // mode). 0 without a hit, 1 for a physics hit, 2 for a lofter hit; 0 without a physics
  // manager (levels carry no lofter geometry yet).
  int RayTest(std::uint32_t flags, const vec3& from, const vec3& to, SExtCollInfo* info) const;

  // --- Current camera, one per thread-context copy (contexts 0 and 1 read the logic one,
  // renderer contexts the render one); not owned, null when none is set.
  CBaseCamera* GetCurrentCamera() const {
    return m_CurrentCamera[g_ThreadContextManager.GetThreadContext() >= 2 ? 1 : 0];
  }
  void SetCurrentCamera(CBaseCamera* camera, bool render) { m_CurrentCamera[render ? 1 : 0] = camera; }

  // --- Render side of the level (frame rendering of the game, host thread)
  // Notices around a background frame, in which the level is drawn while its logic is
  // held back.
  void BeginBackgroundFrame() {
    m_InBackgroundFrame = true;
    ++m_BackgroundFrames;
  }
  void EndBackgroundFrame() { m_InBackgroundFrame = false; }
  bool IsInBackgroundFrame() const { return m_InBackgroundFrame; }
  std::uint32_t GetBackgroundFrames() const { return m_BackgroundFrames; }
  // The level the game plays: its frame scripts run on its own variable set.
  bool IsMainLevel() const { return m_MainLevel; }
  void SetMainLevel(bool on) { m_MainLevel = on; }
  // The level's renderer variable set (not owned; null: the renderer's default set).
  CVarSet* GetVarSet() const { return m_VarSet; }
  void SetVarSet(CVarSet* set) { m_VarSet = set; }
  // Whether the level chooses the main viewport's post-processing, and its script ("":
  // none of its own).
  bool HasPostProcessMark() const { return m_PostProcessMark; }
  const std::string& GetPostProcessScript() const { return m_PostProcessScript; }
  void SetPostProcess(bool mark, const char* script) {
    m_PostProcessMark = mark;
    m_PostProcessScript = script ? script : "";
  }
  // The level's part of a drawn frame: synchronisation, render preparation, rendering into
  // the frame record; a level that is not drawn only finishes its render frame. The scene
  // subsystem fills these; here each is counted.
  void RunRenderSync() { ++m_RenderSyncs; }
  void PrepareRender() { ++m_RenderPreparations; }
  void RenderInto(void* frameRecord) {
    if (frameRecord) ++m_RendersIntoRecord;
  }
  void FinishRenderFrame() { ++m_FinishedRenderFrames; }
  std::uint32_t GetRenderSyncs() const { return m_RenderSyncs; }
  std::uint32_t GetRenderPreparations() const { return m_RenderPreparations; }
  std::uint32_t GetRendersIntoRecord() const { return m_RendersIntoRecord; }
  std::uint32_t GetFinishedRenderFrames() const { return m_FinishedRenderFrames; }
  // Whether the level keeps its released resources (the game's keep-resources bit 1).
  void SetKeepResources(bool keep) { m_KeepResources = keep; }
  bool IsKeepingResources() const { return m_KeepResources; }
  // Pre-updates run (the tick's, and a flagged background level's).
  std::uint32_t GetPreUpdates() const { return m_PreUpdates; }

 private:
  static std::mutex& GameObjectListLock() {
    static std::mutex lock;
    return lock;
  }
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
  CBulletManager* m_PhysicsManager = nullptr;
  CEntityReleaseListeners m_EntityReleaseListeners;
  CBaseCamera* m_CurrentCamera[2] = {nullptr, nullptr};
  bool m_InBackgroundFrame = false;
  bool m_KeepResources = false;
  bool m_MainLevel = false;
  bool m_PostProcessMark = false;
  std::string m_PostProcessScript;
  CVarSet* m_VarSet = nullptr;
  std::uint32_t m_BackgroundFrames = 0;
  std::uint32_t m_RenderSyncs = 0;
  std::uint32_t m_RenderPreparations = 0;
  std::uint32_t m_RendersIntoRecord = 0;
  std::uint32_t m_FinishedRenderFrames = 0;
  std::uint32_t m_PreUpdates = 0;
  cbs::CPointer<cbs::CEntity> m_DynamicRoot;
  cbs::SpawnRegistry m_SpawnRegistry;
  CCtrlObjGrid m_ObjectGrid;
};

inline std::uint32_t CLevel::GetRenderedFrame() const {
  const std::uint32_t context = g_ThreadContextManager.GetThreadContext();
  return m_RenderedFrame[(context == 0 || context == 2) ? 0 : 1];
}
