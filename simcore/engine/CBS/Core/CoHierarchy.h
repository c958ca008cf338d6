#pragma once
// CoHierarchy: a world transform that can hang below another hierarchy component (or one
// element of it) and follows it. The local matrix is the truth; the world matrix is parent
// world x local, recomputed whenever either changes. Children form a doubly linked list whose
// head is the parent's m_FirstChild; new children enter at the head.
//
// The links are pool handles, so a link to a released component, or to a slot reused since,
// resolves to nothing and counts as absent. Only pooled components (with a handle) can be
// linked. A component leaves the tree when it is destroyed, and again (orphaning its
// children, unlinking itself) when it is released without that, so no list keeps a dead link.
#include <cstdint>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/Animations/CPoseElement.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"

// Also an animation pose element with one element (the component itself), so that animation
// can pose any attached object as a one-bone skeleton.
class CoHierarchy : public CoWorldXform, public Anim::CPoseElement {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoHierarchy)

 public:
  // World-transform restoring is on for hierarchy components.
  CoHierarchy();
  CoHierarchy(const CoHierarchy&) = delete;
  CoHierarchy& operator=(const CoHierarchy&) = delete;
  ~CoHierarchy() override;

  // Attaches below `parent` (element -1: the parent as a whole). keepWorld keeps the world
  // matrix (the local one is recomputed), otherwise the local matrix stays. Returns false,
  // changing nothing, for a null or dead handle, this component's own handle, the current
  // parent and element, a parent inside this component's own subtree (that would make a
  // cycle; logged) or a component outside the pool (it has no handle to be linked by; logged).
  bool AttachTo(cbs::CPointer<CoHierarchy> parent, bool keepWorld, int elementIdx);
  // The same for a parent given by address; false for null or a parent outside the pool.
  bool AttachTo(CoHierarchy* parent, bool keepWorld, int elementIdx) {
    return AttachTo(cbs::CPointer<CoHierarchy>(parent), keepWorld, elementIdx);
  }
  // Leaves the parent, keeping the own children. keepWorld keeps the world matrix (local :=
  // world), otherwise world := local; noUpdate recomputes nothing. No change without a live
  // parent.
  void Detach(bool keepWorld, bool noUpdate);

  // True while the parent link resolves.
  bool IsAttached() const { return m_Parent.Get() != nullptr; }
  // Attached, and the parent is `parent` (compared by handle; false for null).
  bool IsAttachedTo(const CoHierarchy* parent) const {
    return parent != nullptr && IsAttachedTo(cbs::CPointer<CoHierarchy>(parent));
  }
  // False for a null or dead handle.
  bool IsAttachedTo(cbs::CPointer<CoHierarchy> parent) const {
    return !parent.IsNull() && m_Parent == parent && IsAttached();
  }
  // True when `other` is this component or lies in its subtree; false for null or dead.
  bool IsAncestorOf(cbs::CPointer<CoHierarchy> other) const { return IsAncestorOf(other.Get()); }
  bool IsAncestorOf(const CoHierarchy* other) const;

  // The links as stored; a handle may be stale (Get() then answers null).
  cbs::CPointer<CoHierarchy> GetParent() const { return m_Parent; }
  cbs::CPointer<CoHierarchy> GetChild() const { return m_FirstChild; }
  cbs::CPointer<CoHierarchy> GetPrev() const { return m_Prev; }
  cbs::CPointer<CoHierarchy> GetNext() const { return m_Next; }
  int GetParentElementIdx() const { return m_ParentElementIdx; }

  const mtx34& GetLocalXform() const override { return m_LocalXform; }
  // Stores the local matrix, recomputes the world one and moves the children.
  void SetLocalXform(const mtx34& xform) override;
  // Stores the world matrix, recomputes the local one from the parent and moves the children.
  void SetWorldXform(const mtx34& xform) override;

  vec3 PointLocalToWorld(const vec3& p) const { return GetWorldXform().transform_point(p); }
  vec3 VectorLocalToWorld(const vec3& v) const { return GetWorldXform().transform_vector(v); }
  vec3 PointWorldToLocal(const vec3& p) const;
  vec3 VectorWorldToLocal(const vec3& v) const { return GetInvWorldXform().transform_vector(v); }

  // --- Pose element. The pose-element part of this component.
  const Anim::IPoseElement* AnimGetHierarchyPoseElement() const { return this; }
  // The shared ":CoHierarchy" definition.
  const Anim::IElementDef* AnimGetElementDef() const override;
  // The pose element this one hangs from in `pose`: the skeleton's, with the element index,
  // for a skeleton element parent; the parent's own, with bone 0, for a whole parent; (null,
  // 0xFFFFFFFF) when unattached or the parent is not in the pose.
  std::pair<const Anim::CPoseElement*, std::uint32_t> AnimGetParentBone(std::uint32_t bone,
                                                                        Anim::CPose* pose) const override;
  // The local matrix as translation, rotation and scale; nothing for a null output.
  void AnimGetReferenceTransform(std::uint32_t bone, std::uint32_t channelMask,
                                 Anim::SInternalTransform* out) const override;
  // Copies the world matrix out; always true.
  bool AnimRecordWorldXForm(mtx34& out) const override;
  // Puts the world matrix back (SetWorldXform).
  void AnimRestoreWorldXForm(const mtx34& xform) override;

  // While paused, child notifications are gathered and run once on resuming.
  void PauseChildNotifications(bool paused);

  // Leaves the tree: children of living entities stay where they are in the world.
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy = {}) override;
  // Creation phase: attaches below the hierarchy component of the same entity that the
  // prefab element names, keeping the local matrix. Nothing without such an element or parent.
  void OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy = {}) override;
  // Released without OnDestroy (or with neighbours that died with it): leaves the tree
  // without recomputing anything, so no neighbour keeps a link into a freed slot.
  void OnRelease(cbs::contracts::ApiComponentOnRelease = {}) override;

 protected:
  // Bit 0x01 moves every child, 0x04 only children attached to an element.
  void NotifyChildren(unsigned char bits) const;
  // Recomputes the world matrix from the parent (the caller) and passes the change down.
  virtual void ParentXformChanged();
  // The parent's matrix this component hangs from; the identity when unattached.
  mtx34 GetParentXform() const;
  // Writes the world matrix through the base transform (inverse, revision, listeners).
  void WriteWorld(const mtx34& world) { CoWorldXform::SetWorldXform(world); }

  cbs::CPointer<CoHierarchy> m_Parent;
  cbs::CPointer<CoHierarchy> m_FirstChild;
  cbs::CPointer<CoHierarchy> m_Prev;
  cbs::CPointer<CoHierarchy> m_Next;
  std::int32_t m_ParentElementIdx = -1;
  // Written from const NotifyChildren while paused.
  mutable std::uint8_t m_PendingChildNotifications = 0;
  bool m_ChildNotificationsPaused = false;
  mtx34 m_LocalXform;

 private:
  // Takes this component out of its parent's child list (neighbours by handle) and clears
  // its own parent, neighbour and element links.
  void Unlink(CoHierarchy* parent);
  // Orphans the children and unlinks from the parent without recomputing matrices. `self` is
  // the handle the component is named by (it may already be cleared while it is released).
  void LeaveTree(cbs::detail::Handle self);
};

// A hierarchy whose world rotation and/or world scale are pinned to its local ones.
class CoHierarchyConstrained : public CoHierarchy {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoHierarchyConstrained)

 public:
  CoHierarchyConstrained() = default;
  ~CoHierarchyConstrained() override = default;

  void SetLocalXform(const mtx34& xform) override;

  bool m_IsScaleFixed = false;
  bool m_IsRotationFixed = false;

 protected:
  void ParentXformChanged() override;
  // Applies the rotation, then the scale constraint to a world matrix.
  mtx34 Constrain(const mtx34& world) const;
};
