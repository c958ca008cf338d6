#pragma once
// IControlObject: the face of a control object that the game-script module sees. A script
// class of a placeable object derives from IGSObject and IControlObject, and sets its
// native class to GetNativeClass() so that the factory pairs it with a CControlObject.
// Nearly every operation forwards to that engine half; the callbacks ("script") are what
// the engine calls and game classes override. Forwarders that say nothing about a missing
// engine half require one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/ctrlobj/CControlObject.h"

class CGSObject;
class IGSObject;
class CRTTI;
class ISGChunk;
class IPhJoint;
class IPhBody;
class IPhysics;
class CoHierarchySync;
struct SRelevancePeerData;
struct coll_primitive;
struct coll_tri;
struct mesh_element_motion_info;
struct navmesh_connection_definition;
struct physics_collision_info;
struct SSlotFusion;
namespace Audio {
struct SAudioEventExtraData;
}
namespace cbs {
class CEntity;
}

class IControlObject {
 public:
  IControlObject() = default;
  IControlObject(const IControlObject& other) : m_EngineObject(other.m_EngineObject) {}
  IControlObject& operator=(const IControlObject&) = delete;

 protected:
  // The engine object when it is a control object, else null.
  virtual void SetEngineObject(CGSObject* engine);

 public:
  virtual ~IControlObject() = default;

  // --- Callbacks (script); the base versions do nothing or answer the value shown
  virtual bool ShouldModelObjectExtentsBeIncluded() const { return true; }
  virtual void OnObjectMoved(std::uint8_t) {}
  virtual void OnObjectPut() {}
  virtual void OnDetached() {}
  virtual void OnPlodChanged(int) {}
  virtual void OnPhysicsBreakJoint(IPhJoint*) {}
  virtual void OnPhysicsConstraintBreak(IPhJoint*) {}
  virtual void OnPhysicsCreated(IPhysics*) {}
  virtual void OnPhysicsCreatedEditor(IPhysics*) {}
  virtual void OnPhysicsSynchroMesh(IPhysics*, float, float) {}
  virtual bool OnPhysicsPoseFromObject(IPhBody*, int, mtx34&) { return true; }
  virtual bool OnPhysicsPoseToObject(IPhBody*, int, mtx34&) { return true; }
  virtual void OnPhysicsDestroying(IPhysics*) {}
  virtual void OnPhysicsDestroyingEditor(IPhysics*) {}
  virtual void OnPhysicsStepStart(IPhysics*, float) {}
  virtual void OnPhysicsStepPostCollision(IPhysics*, float) {}
  virtual void OnPhysicsStepEnd(IPhysics*, float) {}
  virtual void OnPhysicsSleep(IPhysics*) {}
  virtual void OnPhysicsWake(IPhysics*) {}
  virtual void OnPhysicsContact(const std::vector<physics_collision_info>&) {}
  virtual bool OnPhysicsRagdoll_GetStartVelocities(std::vector<mesh_element_motion_info>&) { return false; }
  virtual bool OnPhysicsSimSlotFusion(int, SSlotFusion&) { return false; }

  // --- Queries
  virtual vec3 GetWorldPosition() const;
  virtual vec3 GetUpVector() const;
  virtual vec3 GetForwardVector() const;
  virtual vec3 GetLocalScale() const;
  virtual vec3 VectorWorldToLocal(const vec3& v) const;
  virtual float GetDistanceTo(const vec3& p) const;
  // -1.0 for a null object.
  virtual float GetDistanceTo(const IControlObject* other) const;
  // Script callback with the new world matrix when the own transform moved.
  virtual void OnMatrixChanged(const mtx34&) {}
  virtual void SetFlag(COFlags::TYPE f);
  virtual void ClearFlag(COFlags::TYPE f);
  // True when any bit of `f` is set.
  virtual bool IsFlagSet(COFlags::TYPE f) const;
  // The script class's hierarchy-sync component; null in the base.
  virtual CoHierarchySync* GetHierarchySync() const { return nullptr; }
  // Script callback: a child named in the level file found no such mesh element.
  virtual bool OnParentElementNotFound(kvl::string_base<char>) { return false; }
  // The id of the attached audio event; 0 without engine half or audio-event component.
  virtual unsigned AttachAudioEvent(const kvl::string_base<char>& name, const Audio::SAudioEventExtraData* extra,
                                    const vec3& offset);
  virtual IControlObject* GetPlodSourceObject() const { return nullptr; }
  // Appends the collision geometry the navigation-mesh builder takes from the object
  // inside the box; the base adds nothing and answers true.
  virtual bool NavMeshBuilder_GetGeom(const aabb&, std::vector<coll_tri>*, std::vector<coll_primitive>*) { return true; }
  virtual void NavMeshBuilder_GetUserConnections(std::vector<navmesh_connection_definition>&) {}
  virtual void NavMeshInEditorChanged() {}
  virtual void SetRelevance(float) {}
  virtual void SetRelevance(std::uint16_t, float) {}
  virtual float CalculateRelevance(const SRelevancePeerData&) const { return 0.f; }
  virtual vec2 GetRelevanceRanges(const SRelevancePeerData&) const { return vec2(0.f, 0.f); }
  virtual float GetRelevanceCalculationRange() const { return 0.f; }
  virtual int GetRelevanceMode() const { return 2; }
  virtual unsigned GetRelevanceFeaturesUsed() const { return 0; }
  virtual vec3 GetRelevanceSourcePositionOffset() const { return vec3(0.f, 0.f, 0.f); }
  virtual bool CanReplicateInactiveEntity() const { return false; }
  virtual float GetRelevanceReplicationRange(const SRelevancePeerData&) const { return 0.f; }
  virtual void OnRestartWorldState() {}
  virtual void StartSimulation() {}
  virtual void StopSimulation() {}
  virtual kvl::string_base<char> GetTipText() const { return kvl::string_base<char>(); }
  virtual unsigned GetPhysicsNum() const;
  // Null when `index` is not below the count or the body is null.
  virtual IPhysics* GetPhysics(int index) const;
  virtual void SetCollisionGroup(long long group);
  virtual void SetCollisionMask(long long mask);
  virtual void SetCollisionCallbackMask(long long mask);
  virtual CollisionScheme GetCollisionScheme() const;
  virtual long long GetCollisionMask() const;
  virtual long long GetCollisionCallbackMask() const;

  // --- Transform queries and writes
  const mtx34& GetWorldXform() const { return m_EngineObject->GetWorldXform(); }
  const mtx34& GetLocalXform() const { return m_EngineObject->GetLocalXform(); }
  void GetInvWorldXform(mtx34& out) const { m_EngineObject->GetInvWorldXform(out); }
  vec3 GetLocalPosition() const { return m_EngineObject->GetLocalPos(); }
  vec3 GetLeftVector() const { return m_EngineObject->GetLeftVector(); }
  vec3 PointLocalToWorld(const vec3& p) const { return m_EngineObject->PointLocalToWorld(p); }
  vec3 PointWorldToLocal(const vec3& p) const { return m_EngineObject->PointWorldToLocal(p); }
  vec3 VectorLocalToWorld(const vec3& v) const { return m_EngineObject->VectorLocalToWorld(v); }
  void SetWorldXform(const mtx34& m) { m_EngineObject->SetWorldXform(m); }
  void SetWorldXformNoPropagate(const mtx34& m) { m_EngineObject->SetWorldXformNoPropagate(m); }
  void SetWorldPosition(const vec3& p) { m_EngineObject->SetWorldPos(p); }
  void SetWorldDir(const vec3& d) { m_EngineObject->SetWorldDir(d); }
  void SetWorldPosDir(const vec3& p, const vec3& d) { m_EngineObject->SetWorldPosDir(p, d); }
  void SetLocalXform(const mtx34& m) { m_EngineObject->SetLocalXform(m); }
  void SetLocalPosition(const vec3& p) { m_EngineObject->SetLocalPos(p); }
  void SetLocalDir(const vec3& d) { m_EngineObject->SetLocalDir(d); }
  void SetLocalScale(const vec3& s) { m_EngineObject->SetLocalScale(s); }
  // Turns the local rotation by `angleDeg` about the object's own `axis`.
  void RotateLocal(const vec3& axis, float angleDeg);
  // A world matrix from an up hint, a forward direction and a position (axes made
  // perpendicular; an up parallel to forward is replaced by a perpendicular).
  void FromUpForwardPos(const vec3& up, const vec3& forward, const vec3& pos);
  // Stands the object on the ground found by the level's ray test one unit below its
  // position: the ground normal becomes its up axis, the forward axis is kept as far as it
  // can be. Nothing without a level or without a hit.
  void AlignToGround();
  // Save-game records; nothing unless the chunk is one of ours (CSGChunk).
  void SaveWorldMatrix(ISGChunk* chunk) const;
  void LoadWorldMatrix(ISGChunk* chunk);
  void SaveLocalMatrix(ISGChunk* chunk) const;
  void LoadLocalMatrix(ISGChunk* chunk);

  // --- Distances (a null object answers -1)
  float GetDistance2To(const vec3& p) const;
  float GetDistance2To(const IControlObject* other) const;
  // The point of the local extents box nearest to `p`, in world space.
  vec3 GetClosestExtentPoint(const vec3& p) const;
  float GetExtentsDistance2To(const vec3& p) const;
  float GetExtentsDistanceTo(const vec3& p) const;
  // Length of the local extents' diagonal after the world rotation and scale.
  float GetCurrentObjectSize() const;

  // --- Extents
  const extents& GetExtentsLocal() const { return m_EngineObject->GetExtents(); }
  const extents& GetExtentsInWorld() const { return m_EngineObject->GetExtentsInWorld(); }
  void SetExtents(const extents& e) { m_EngineObject->SetExtents(e); }
  void RecalcExtents() { m_EngineObject->RecalcExtents(); }
  // Union of the world extents of the listed paired objects; false (outputs untouched)
  // for an empty list, a null output, or no paired object.
  bool GetObjectsAABB(const std::vector<IControlObject*>& objects, vec3* outMin, vec3* outMax) const;
  // Queues the world extents as a debug box in `colour` (`flag` passed on); nothing without
  // engine half or renderer.
  void RenderWorldExtents(const vec4& colour, bool flag) const;

  // --- Ray tests: whether the segment to `target` is clear. The end point first moves to
  // where the segment meets `target`; flag 0x2 lets level geometry block (levels carry none
  // yet); with flag 0x1 every other object of the grid that has RAYTRACE_COLLISION and
  // whose world box meets the segment's box is tested. False for a null or unpaired target
  // or an object without a level.
  bool RaytestToTarget(IControlObject* target, const vec3& from, const vec3& to, unsigned flags) const;
  // The same between the two world positions, each plus its offset (null adds nothing).
  bool RaytestFromMeToTarget(IControlObject* target, const vec3* fromOffset, const vec3* toOffset,
                             unsigned flags) const;

  // --- Tree (script interfaces of the calling context's links; null when none)
  IControlObject* GetParent() const { return GetHierarchyParent(); }
  IControlObject* GetHierarchyParent() const;
  IControlObject* GetHierarchyChild() const;
  IControlObject* GetHierarchyNext() const;
  IControlObject* GetHierarchyPrev() const;
  // Clears `out` and appends the children's interfaces; a null `out` is ignored.
  void GetChildren(std::vector<IControlObject*>* out) const;
  // Nothing for a null child.
  void AttachChild(IControlObject* child, bool keepWorld);
  void DetachChild(IControlObject* child, bool keepWorld);
  void DetachFromParent(bool keepWorld) { m_EngineObject->DetachFromParent(keepWorld); }
  void DeleteAllChildren() { m_EngineObject->DeleteAllChildren(); }
  // Every child (and its descendants) updates its grid cell; nothing goes up.
  void UpdateChildInGrid();
  int GetParentMeshElement() const { return m_EngineObject->GetParentMeshElement(); }
  // Name of the mesh element the object hangs under; empty when it hangs under none.
  kvl::string_base<char> GetParentMeshElementName() const;
  bool HasChildrenEditor() const;
  bool HasChildrenAttachedToMeshElementEditor() const;
  void SetPreserveChildrenLoadData() { m_EngineObject->SetPreserveChildrenLoadData(); }
  // Rebuilds the tree from the preserved children load data and the level's live control
  // objects; nothing without engine half or level.
  void RestoreHierarchyFromChildrenLoadData();

  // --- Flags
  std::uint32_t GetFlags() const { return m_EngineObject->GetFlags(); }
  // True when no bit outside `f` is set (not the negation of IsFlagSet).
  bool IsFlagCleared(COFlags::TYPE f) const { return (GetFlags() & ~static_cast<std::uint32_t>(f)) == 0; }
  static COFlags::TYPE GetDefaultCOFlags() { return static_cast<COFlags::TYPE>(CControlObject::kDefaultFlags); }

  // --- Collision
  std::uint32_t GetCollFlags() const { return m_EngineObject->GetCollFlags(); }
  int GetCollType() const { return m_EngineObject->GetCollType(); }
  void SetCollType(unsigned type) { m_EngineObject->SetCollType(static_cast<int>(type)); }
  void SetCollFlags(unsigned f) { m_EngineObject->SetCollFlags(static_cast<int>(f)); }
  void ClearCollFlags(unsigned f) { m_EngineObject->ClearCollFlags(static_cast<int>(f)); }
  void ReplaceCollFlags(unsigned f) { m_EngineObject->ReplaceCollFlags(static_cast<int>(f)); }
  long long GetCollisionGroup() const { return GetCollisionScheme().group; }
  void SetCollisionScheme(CollisionScheme s) {
    SetCollisionGroup(s.group);
    SetCollisionMask(s.mask);
  }

  // --- Physics (nothing / "" without engine half where said)
  void PhysicsClutch(const vec3& p);
  void PhysicsSynchroClutch(const vec3& p) { m_EngineObject->Physics_SynchroClutch(p); }
  void PhysicsUnclutch() { m_EngineObject->Physics_Unclutch(); }
  std::string PhysicsGetClutchInfo() const;
  void PhysicsWakeUpNeighbours(const vec3& p);

  std::uint32_t GetLastVisibleFrame() const { return m_EngineObject->GetLastVisibleFrame(); }
  // Whether the object was pre-rendered in the level's current rendered frame (of the
  // calling context); false without level.
  bool IsVisible() const;

  // --- Access
  CControlObject* ToCControlObject() { return m_EngineObject; }
  const CControlObject* ToCControlObject() const { return m_EngineObject; }
  // Null without engine half.
  Anim::CPoseElement* AnimGetControlObjectPoseElement() { return m_EngineObject; }
  const Anim::CPoseElement* AnimGetControlObjectPoseElement() const { return m_EngineObject; }
  // The control object of the script object an entity carries; null for a null entity,
  // one without the game-object binding, or a carried object that is no control object.
  static IControlObject* GetControlObject(const cbs::CEntity* entity);
  // The script object an entity carries (its IGSObjectEntity binding); null for a null
  // entity or one without the binding.
  static IGSObject* GetEntityGameObject(const cbs::CEntity* entity);
  // The CControlObject descriptor: script classes take it as their native class.
  static const CRTTI* GetNativeClass();

 protected:
  // Editor notification that the matrix changed from the editor.
  void MatrixChangedFromEditor() { m_EngineObject->OnMatrixChangedInEditor(); }

 private:
  friend class CControlObject;
  CControlObject* m_EngineObject = nullptr;
};
