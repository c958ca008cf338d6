#pragma once
// CoHierarchy: a world transform that can hang below another hierarchy component (or one
// element of it) and follows it. The local matrix is the truth; the world matrix is parent
// world x local, recomputed whenever either changes. Children form a doubly linked list whose
// head is the parent's m_FirstChild; new children enter at the head.
//
// Links are raw, non-owning pointers until the pool hands out handles; a component unlinks
// itself (and orphans its children) when it is destroyed, so no link outlives its target.
#include <cstdint>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"

class CoHierarchy : public CoWorldXform {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoHierarchy)

 public:
  CoHierarchy() = default;
  CoHierarchy(const CoHierarchy&) = delete;
  CoHierarchy& operator=(const CoHierarchy&) = delete;
  ~CoHierarchy() override;

  // Attaches below `parent` (element -1: the parent as a whole). keepWorld keeps the world
  // matrix (the local one is recomputed), otherwise the local matrix stays. Returns false,
  // changing nothing, for a null parent, this component, the current parent and element, or
  // a parent inside this component's own subtree (that would make a cycle; logged).
  bool AttachTo(CoHierarchy* parent, bool keepWorld, int elementIdx);
  // The same for a parent named by its handle; false, changing nothing, when it does not
  // resolve.
  bool AttachTo(cbs::CPointer<CoHierarchy> parent, bool keepWorld, int elementIdx) {
    CoHierarchy* live = parent.Get();
    return live != nullptr && AttachTo(live, keepWorld, elementIdx);
  }
  // Leaves the parent, keeping the own children. keepWorld keeps the world matrix (local :=
  // world), otherwise world := local; noUpdate recomputes nothing. No parent: no change.
  void Detach(bool keepWorld, bool noUpdate);

  bool IsAttached() const { return m_Parent != nullptr; }
  // False for a null component.
  bool IsAttachedTo(const CoHierarchy* parent) const { return IsAttached() && m_Parent == parent; }
  // True when `other` is this component or lies in its subtree; false for null.
  bool IsAncestorOf(const CoHierarchy* other) const;
  // False for a handle that does not resolve.
  bool IsAncestorOf(cbs::CPointer<CoHierarchy> other) const { return IsAncestorOf(other.Get()); }

  CoHierarchy* GetParent() const { return m_Parent; }
  CoHierarchy* GetChild() const { return m_FirstChild; }
  CoHierarchy* GetPrev() const { return m_Prev; }
  CoHierarchy* GetNext() const { return m_Next; }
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

  // While paused, child notifications are gathered and run once on resuming.
  void PauseChildNotifications(bool paused);

  // Leaves the tree: children of living entities stay where they are in the world.
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy = {}) override;
  // Creation phase: attaches below the hierarchy component of the same entity that the
  // prefab element names, keeping the local matrix. Nothing without such an element or parent.
  void OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy = {}) override;

 protected:
  // Bit 0x01 moves every child, 0x04 only children attached to an element.
  void NotifyChildren(unsigned char bits) const;
  // Recomputes the world matrix from the parent (the caller) and passes the change down.
  virtual void ParentXformChanged();
  // The parent's matrix this component hangs from; the identity when unattached.
  mtx34 GetParentXform() const;
  // Writes the world matrix through the base transform (inverse, revision, listeners).
  void WriteWorld(const mtx34& world) { CoWorldXform::SetWorldXform(world); }

  CoHierarchy* m_Parent = nullptr;
  CoHierarchy* m_FirstChild = nullptr;
  CoHierarchy* m_Prev = nullptr;
  CoHierarchy* m_Next = nullptr;
  std::int32_t m_ParentElementIdx = -1;
  // Written from const NotifyChildren while paused.
  mutable std::uint8_t m_PendingChildNotifications = 0;
  bool m_ChildNotificationsPaused = false;
  mtx34 m_LocalXform;

 private:
  void Unlink();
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
