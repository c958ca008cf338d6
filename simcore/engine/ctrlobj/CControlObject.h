#pragma once
// CControlObject: the engine half of a game object with a place in the world. It adds to
// CGSObject a transform (the single element of an embedded one-element hierarchy pool), a
// tree of attached child control objects, the COFlags word, rendering switches, extents,
// collision settings and the list of attached physics bodies. The script half is an
// IControlObject; the two point at each other and the class factory makes and deletes
// them together. The tree links and flags are kept twice (logic and render copies): logic
// threads write, renderer threads in context 2 read the copy of the last synchronisation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "simcore/engine/Animations/CPoseElement.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/ctrlobj/CHierarchyElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"
#include "simcore/engine/ctrlobj/COFlags.h"

class CBulletPhysics;
class CCtrlObjGrid;
class CEditorData;
class CEnvTrees;
class IControlObject;
class IPhysics;
class hashtab;
struct SExtCollInfo;
struct SPreRender;
struct coll_primitive;
struct coll_tri;
struct extract_faces_info;
struct extract_faces_params;
namespace cbs {
class CEntity;
}

// Collision group and mask of a control object.
struct CollisionScheme {
  long long group = 1;
  long long mask = -1;
};

// Movement notification propagation bits.
struct FOnObjectMovedPropagate {
  enum FLAGS : unsigned { NONE = 0, CHILDREN = 0x1, PARENT = 0x2, ALL = 0x3 };
};

class CControlObject : public CGSObject, public Anim::CPoseElement {
  QE_RTTI_DECLARE_CLASS(CControlObject)

 public:
  // Tree links, world extents and flag words; one logic and one render copy.
  struct SCOFrameData {
    CControlObject* m_Parent = nullptr;
    CControlObject* m_FirstChild = nullptr;
    CControlObject* m_PrevSibling = nullptr;
    CControlObject* m_NextSibling = nullptr;
    extents m_WorldExtents;
    std::uint32_t m_Flags = 0;
    std::uint32_t m_RenderFlags = 0;
  };
  // Cell membership kept by the object grid.
  struct SCOGridData {
    std::int32_t m_Cell = -1;
    std::uint32_t m_EntryIndex = 0;
    std::uint32_t m_Layer = 0;
  };
  // One child named in the level file: its level ID and the parent mesh element ("" = the
  // object itself).
  struct SChildLoadData {
    std::uint32_t m_ChildId = 0;
    kvl::string_base<char> m_ParentElement;
  };
  // The class-wide extents of control objects without a shape of their own.
  struct CDefaultExtents {
    extents m_Extents{vec3(0.f, 0.f, 0.f), vec3(1e-6f, 1e-6f, 1e-6f)};
  };

  // m_RenderFlags bits.
  static constexpr std::uint32_t kRenderScene = 0x1;
  static constexpr std::uint32_t kRenderShadows = 0x2;
  static constexpr std::uint32_t kRenderRayTracing = 0x4;
  static constexpr std::uint32_t kRenderRtFppShadowCaster = 0x8;
  static constexpr std::uint32_t kRenderAny = 0xF;
  static constexpr std::uint32_t kRenderExtents = 0x10;
  static constexpr std::uint32_t kRenderElementExtents = 0x20;
  static constexpr std::uint32_t kRenderCollisionHull = 0x40;
  static constexpr std::uint32_t kLodCoarse = 0x10000;
  static constexpr std::uint32_t kWorldExtentsValid = 0x20000;
  // 0x42002068: the flags of a new control object.
  static constexpr std::uint32_t kDefaultFlags = COFlags::RAYTRACE_COLLISION | COFlags::PHYSICS_COLLISION |
                                                 COFlags::GRID_RENDERABLE | COFlags::FXPARTICLE_COLLISION |
                                                 COFlags::NAVMESH_CONNECT | COFlags::GETS_FXTRACE;

  // The engine half for a script object of a control-object class: null (logged) when the
  // script object does not implement IControlObject. Used by the class factory.
  static CControlObject* CreateEngineHalf(IGSObject* script);

  // Pairs with `script` (may be null); runs in thread context 0 (the factory sees to it).
  explicit CControlObject(IControlObject* script);
  ~CControlObject() override;

  // --- CGSObject operations
  void SetGameScriptObject(IGSObject* script) override;
  void DestroyObject() override;
  void SetLevel(CLevel* level, bool assignId) override;
  // Consumes chunks 4, 137, 190, 223 and 314; others go to CGSObject. False (logged) for a
  // payload shorter than its chunk needs.
  bool LoadChunk(fs::ifile& file, std::uint16_t chunkId, int size) override;

  // --- Level and rendering switches
  virtual void SetActiveOnLevel(bool active);
  virtual void EnableRendering(bool on);
  virtual void EnableRenderingScene(bool on);
  virtual void EnableRenderingShadows(bool on);
  virtual void EnableRenderingRayTracing(bool on);
  virtual void EnableRenderingRayTracingFppShadowCaster(bool on);
  virtual void EnableExtentsRendering(bool on);
  virtual void EnableExtentOnlyRendering(bool on);
  // --- Flags
  virtual COFlags::TYPE GetClassDefaultFlags() const { return static_cast<COFlags::TYPE>(kDefaultFlags); }
  virtual void SetLodCoarseObjectHierarchy(bool on);
  // --- Movement notifications: moveFlags 0x1 own transform, 0x2/0x4 derived classes;
  // propagate 0x1 children, 0x2 parent.
  virtual void OnObjectMoved(std::uint8_t moveFlags, FOnObjectMovedPropagate::FLAGS propagate);
  virtual void OnChildMoved(std::uint8_t moveFlags);
  // --- Tree
  // Appends the direct children, first child first.
  virtual void GetChildren(std::vector<CControlObject*>& out) const;
  // Detaches `child` from its parent, then links it here unless it is this object or an
  // ancestor (then it stays detached). keepWorld keeps its place in the world.
  virtual void AttachChild(CControlObject* child, bool keepWorld);
  virtual void DetachChild(CControlObject* child, bool keepWorld);
  virtual void DetachFromParent(bool keepWorld);
  virtual void OnNewParent(CControlObject* parent);
  virtual void OnChildAttached(CControlObject*) {}
  virtual void OnChildDetached(CControlObject*) {}
  // --- Rendering and collision hooks (no geometry in the base: ray tests answer false)
  virtual void PreRenderObject(SPreRender* render);
  virtual void PreRenderShadowMap(SPreRender*) {}
  virtual void OnObjectPut();
  virtual bool Raytrace(const vec3&, vec3&, SExtCollInfo*) { return false; }
  virtual bool Raytest(const vec3&, const vec3&, const SExtCollInfo*) { return false; }
  // Appends the collision faces and primitives the query asks for; nothing in the base.
  virtual void ExtractFaces(const extract_faces_params&, std::vector<coll_tri>*, std::vector<coll_primitive>*,
                            extract_faces_info*) {}
  // The entity whose proxy component carries the script object; null when none does.
  virtual cbs::CEntity* GetEntity() const;
  // --- Editor transform setters: nothing while the editor data locks the matrix
  // (EDDATA_MATRIX_LOCKED); otherwise the plain setter, then OnMatrixChangedInEditor.
  virtual void SetWorldXformEditor(const mtx34& m);
  virtual void SetLocalXformEditor(const mtx34& m);
  virtual void SetWorldPosEditor(const vec3& p);
  virtual void SetLocalPosEditor(const vec3& p);
  virtual void SetWorldDirEditor(const vec3& d);
  virtual mtx34 GetLocalXformEditor() { return GetLocalXform(); }
  virtual mtx34 GetWorldXformEditor() { return GetWorldXform(); }
  virtual void GetInvWorldXformEditor(mtx34& out) { GetInvWorldXform(out); }
  virtual vec3 GetWorldPosEditor() { return GetWorldPos(); }
  virtual vec3 GetLocalPosEditor() { return GetLocalPos(); }
  virtual vec3 GetWorldDirEditor() { return GetWorldDir(); }
  virtual vec3 GetLocalScaleEditor() { return GetLocalScale(); }
  // --- Physics clutch (every attached body, in list order)
  virtual void Physics_Clutch(const vec3& p);
  virtual void Physics_Unclutch();
  virtual void Physics_SynchroClutch(const vec3& p);
  // Every body's clutch description, concatenated; "" without bodies.
  virtual std::string Physics_GetClutchInfo() const;
  // --- Collision and extents
  virtual void SetCollType(int type);
  virtual const extents& GetExtents() const;
  // Without a shape of its own this changes the class-wide default extents.
  virtual void SetExtents(const extents& e);
  virtual void RecalcExtents();
  // The visibility mesh's world extents while the editor data has one, else
  // GetExtentsInWorld().
  virtual const extents& GetExtentsInWorldEditor();
  virtual void OnMatrixChangedInEditor() {}
  virtual void HideObjectEditor(bool) {}
  virtual void OnDeleteObjectEditor();
  virtual void CopyObjectEditor(CGSObject* source);
  virtual void EnableVisualizationEditor(bool on);
  // Object size plus 48 bytes per children-load-data record.
  virtual std::size_t CalcMemoryUsage() const;

  // --- Transform queries
  const mtx34& GetWorldXform() { return Element().GetWorldMatrix(); }
  const mtx34& GetLocalXform() { return Element().GetLocalMatrix(); }
  void GetInvWorldXform(mtx34& out) { Element().GetInvWorldMatrix(out); }
  vec3 GetWorldPos() { return GetWorldXform().get_translation(); }
  vec3 GetLocalPos() { return GetLocalXform().get_translation(); }
  // Column 2 of the world matrix, not normalised.
  vec3 GetWorldDir() { return GetWorldXform().get_column(2); }
  // Normalised columns 2 / 1 / 0 (a column of length <= 1e-6 comes back unchanged).
  vec3 GetForwardVector() { return GetWorldXform().get_column(2).GetNormalized(); }
  vec3 GetUpVector() { return GetWorldXform().get_column(1).GetNormalized(); }
  vec3 GetLeftVector() { return GetWorldXform().get_column(0).GetNormalized(); }
  vec3 GetLocalScale();
  vec3 PointLocalToWorld(const vec3& p) { return GetWorldXform().transform_point(p); }
  vec3 VectorLocalToWorld(const vec3& v) { return GetWorldXform().transform_vector(v); }
  vec3 PointWorldToLocal(const vec3& p);
  vec3 VectorWorldToLocal(const vec3& v);

  // --- Transform writes (each ends with OnObjectMoved(1, ...))
  void LocalMove(const vec3& d) { SetLocalPos(GetLocalPos() + d); }
  void WorldMove(const vec3& d) { SetWorldPos(GetWorldPos() + d); }
  void SetLocalXform(const mtx34& m);
  void SetLocalPos(const vec3& p);
  void SetLocalDir(const vec3& d);
  void SetLocalScale(const vec3& s);
  void SetWorldXform(const mtx34& m);
  // As SetWorldXform, but the children keep their stored world matrices.
  void SetWorldXformNoPropagate(const mtx34& m);
  void SetWorldPos(const vec3& p);
  void SetWorldPosNoPropagate(const vec3& p);
  // Directions shorter than 0.01 are ignored.
  void SetWorldDir(const vec3& d);
  void SetWorldPosDir(const vec3& p, const vec3& d);
  // Stores a world matrix and moves the subtree with it (no notification).
  void WriteWorldMatrix(const mtx34& m);
  // Stores a local matrix and moves the subtree with it (no notification).
  void WriteLocalMatrix(const mtx34& m);

  // --- Tree views (the calling context's copy)
  CControlObject* GetParent() const { return m_FrameData.Get().m_Parent; }
  CControlObject* GetChild() const { return m_FrameData.Get().m_FirstChild; }
  CControlObject* GetNext() const { return m_FrameData.Get().m_NextSibling; }
  CControlObject* GetPrev() const { return m_FrameData.Get().m_PrevSibling; }
  // False when `child` is null, this object or one of its ancestors.
  bool CanAttachChild(const CControlObject* child) const;
  // Detaches every child and destroys it through the class factory.
  void DeleteAllChildren();

  // --- Flags
  std::uint32_t GetFlags() const { return m_FrameData.Get().m_Flags; }
  void SetFlags(std::uint32_t flags);
  void SetFlag(std::uint32_t f) { SetFlags(GetFlags() | f); }
  void ClearFlag(std::uint32_t f) { SetFlags(GetFlags() & ~f); }
  void SetFlagHierarchy(std::uint32_t f, bool onlyIfMissing);
  void ClearFlagHierarchy(std::uint32_t f, bool onlyIfPresent);
  void SetLodCoarseObject(bool on);
  std::uint32_t GetRenderFlags() const { return m_FrameData.Get().m_RenderFlags; }
  bool IsLodCoarseObject() const { return GetRenderFlags() & kLodCoarse; }
  bool IsRenderable() const { return GetRenderFlags() & kRenderAny; }
  bool IsRenderableScene() const { return GetRenderFlags() & kRenderScene; }
  bool IsRenderableShadows() const { return GetRenderFlags() & kRenderShadows; }
  bool IsRenderableRayTracing() const { return GetRenderFlags() & kRenderRayTracing; }
  bool IsRenderableRayTracingFppShadowCaster() const { return GetRenderFlags() & kRenderRtFppShadowCaster; }
  bool RendersExtents() const { return GetRenderFlags() & kRenderExtents; }
  bool RendersElementExtents() const { return GetRenderFlags() & kRenderElementExtents; }
  bool IsCollisionHullRenderingEnabled() const { return GetRenderFlags() & kRenderCollisionHull; }
  bool AreWorldExtentsValid() const { return GetRenderFlags() & kWorldExtentsValid; }

  // The local extents carried to world space; cached until the object moves.
  const extents& GetExtentsInWorld();
  // `local` carried by `world`: the centre moved, the half size through the absolute
  // rotation (so the box stays axis-aligned and holds the turned one).
  static extents CarryExtents(const extents& local, const mtx34& world);

  // Whether the editor data locks the matrix against the editor setters (false without
  // editor data).
  bool IsMatrixLockedEditor() const;

  CHierarchyElement* GetHierarchyElement() { return &Element(); }
  const CHierarchyElementPool& GetHierarchyPool() const { return m_Pool; }
  // Index of the parent element when it is a mesh element, else -1.
  int GetParentMeshElement() const;
  bool RaytraceEditor(const mtx34&, const mtx34&, const vec3& from, vec3& hit, SExtCollInfo* info) {
    return Raytrace(from, hit, info);
  }

  float GetLastAnimUpdateTime() const { return m_LastAnimUpdateTime; }
  void SetLastAnimUpdateTime(float t) { m_LastAnimUpdateTime = t; }
  float GetLastAnimApplyTime() const { return m_LastAnimApplyTime; }
  void SetLastAnimApplyTime(float t) { m_LastAnimApplyTime = t; }
  // Both animation times become the level's current time (0 without level).
  void SetLastUpdateNow();
  std::uint32_t GetLastVisibleFrame() const { return m_LastVisibleFrame; }

  CCtrlObjGrid* GetGrid() const { return m_Grid; }
  void SetGrid(CCtrlObjGrid* grid) { m_Grid = grid; }
  SCOGridData& GridData() { return m_GridData; }
  std::uint32_t _GetMovedInfo() const { return m_MovedInfo; }
  void _SetMovedInfo(std::uint32_t info) { m_MovedInfo = info; }

  // --- Children load data (level files)
  void SetPreserveChildrenLoadData() { m_LoadFlags |= 0x1; }
  // Attaches the children the level file named, looked up in `objects`; frees the data
  // afterwards unless preserved. Nothing without children load data.
  void BuildHierarchyFromChildrenLoadData(const hashtab& objects);
  // Whether a child loaded from a level file keeps its world place when attached (model
  // objects whose hierarchy is serialised).
  virtual bool KeepsWorldWhenLoadedAsChild() const { return false; }
  // A child the level file hangs under a named element; plain control objects have no
  // elements and attach nothing.
  virtual void AttachChildToNamedElement(CControlObject*, const kvl::string_base<char>&, bool) {}
  // Null when the file had no children chunk (or the data was freed).
  const std::vector<SChildLoadData>* GetChildrenLoadData() const { return m_ChildrenLoadData.get(); }

  // --- Collision settings
  std::uint32_t GetCollFlags() const { return m_CollFlags; }
  int GetCollType() const { return static_cast<int>(m_CollFlags & 0xF); }
  void SetCollFlags(int f);
  void ClearCollFlags(int f);
  // Bits 12-19 come from `f` only; the other bits of the word stay (and f's are added).
  void ReplaceCollFlags(int f);
  CollisionScheme GetCollisionScheme() const { return m_CollisionScheme; }
  long long GetCollisionCallbackMask() const { return m_CollisionCallbackMask; }
  void SetCollisionGroup(long long group);
  void SetCollisionMask(long long mask);
  void SetCollisionCallbackMask(long long mask);

  // --- Attached physics (not owned)
  // A null body is ignored; a body may be appended twice.
  void RegisterPhysics(CBulletPhysics* body);
  // Removes every entry equal to `body`, the last entry filling each gap.
  void UnregisterPhysics(CBulletPhysics* body);
  bool IsPhysicsRegistered(const CBulletPhysics* body) const;
  unsigned GetPhysicsNum() const { return m_AttachedPhysics.size(); }
  // Null when `index` is not below the count.
  CBulletPhysics* GetPhysics(unsigned index) const;
  // Hands every body back and empties the list.
  void ReleaseAllAttachedBulletPhysics();
  // Script callbacks of the physics step; the step ones are not made in the editor.
  void CallOnPhysicsStepStart(IPhysics* physics, float dt);
  void CallOnPhysicsStepPostCollision(IPhysics* physics, float dt);
  void CallOnPhysicsStepEnd(IPhysics* physics, float dt);
  void CallOnPhysicsSynchroMesh(IPhysics* physics, float a, float b);
  void CallOnPlodChanged(int plod);

  IControlObject* GetScriptInterface() const { return m_Script; }
  // The frame data (tests and the synchronisation point).
  const CThreadContextData<SCOFrameData, 1, 0, 1, 0>& GetFrameData() const { return m_FrameData; }

  // Class-wide extents of objects without a shape of their own.
  static CDefaultExtents s_DefaultExtents;

 protected:
  // Links `child` as first child (both frame-data nodes queued), then the notifications.
  void AttachToCOTree(CControlObject* child);
  // AttachChild with the child's element hung under `under` (this object's element, or an
  // element of its mesh).
  void AttachChildUnder(CControlObject* child, CHierarchyElement* under, bool keepWorld);
  // Detaches from the parent and lets the children go as roots at their world places.
  void DeleteHierarchy();
  void HideCOHierarchy(bool hide, bool skipSelf);
  // True in the editor (the game's mode byte is 1).
  static bool IsEditorMode();
  // The environment collision trees of the object's level; null without level or physics
  // manager.
  CEnvTrees* GetEnvTrees() const;
  // The editor data when it holds a visibility mesh, else null.
  CEditorData* GetVisualizationEditorData() const;

 private:
  friend class IControlObject;
  CHierarchyElement& Element() const { return *m_Pool.GetElement(0); }
  // World write: subtree invalidated, world stored, flag byte (flags & ~0x02) | 0x0D.
  void StoreWorld(const mtx34& m, bool invalidateSubtree);
  void StoreLocal(const mtx34& m);
  // Matrix chunks 4 and 223: validated (and repaired) before the local write.
  void ApplyLoadedLocalMatrix(mtx34 m);
  bool LoadChildrenChunk(fs::ifile& file, int size);
  void ReportInvalidMatrixToLevel();

  IControlObject* m_Script = nullptr;
  float m_LastAnimUpdateTime = 0.f;
  float m_LastAnimApplyTime = 0.f;
  CHierarchyElementPool m_Pool;
  alignas(16) unsigned char m_PoolStorage[CHierarchyElementPool::StorageSize(1)];
  CThreadContextData<SCOFrameData, 1, 0, 1, 0> m_FrameData;
  SCOGridData m_GridData;
  std::uint32_t m_CollFlags = 0;
  CCtrlObjGrid* m_Grid = nullptr;
  std::uint32_t m_MovedInfo = 0;
  std::uint32_t m_LastVisibleFrame = 0;
  CollisionScheme m_CollisionScheme;
  long long m_CollisionCallbackMask = -1;
  kvl::vector<CBulletPhysics*, kvl::vector_allocators::heap_allocator<CBulletPhysics*>, 1> m_AttachedPhysics;
  std::unique_ptr<std::vector<SChildLoadData>> m_ChildrenLoadData;
  std::uint8_t m_LoadFlags = 0;
};
