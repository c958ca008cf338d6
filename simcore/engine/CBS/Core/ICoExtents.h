#pragma once
// ICoExtents: how much space a thing occupies, as a box in the component's local space placed
// by its entity's transform. The defaults serve components without a box of their own;
// derived classes override GetLocalExtents and call ExtentsChanged after their box changed.
#include <cstdint>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoWorldXform;

class ICoExtents : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(ICoExtents, ::cbs::CAbstractSystem<ICoExtents, ::cbs::CSystemWorldData<ICoExtents>>)

 public:
  ICoExtents() = default;
  ~ICoExtents() override = default;

  // The local box; EMPTY here (no box of its own).
  virtual aabb GetLocalExtents() const;
  // The local box placed by the transform's world matrix; the local box without a transform.
  virtual aabb GetWorldExtents() const;
  // The local box placed under m x world (under m alone without a transform).
  virtual aabb GetExtentsIn(const mtx34& m) const;
  // The transform's matrices; the identity without a transform.
  virtual const mtx34& GetLocalXform() const;
  virtual const mtx34& GetWorldXform() const;
  // One element; the per-element getters ignore their index.
  virtual std::uint32_t GetNumElements() const { return 1; }
  virtual aabb GetLocalExtentsElem(unsigned) const { return GetLocalExtents(); }
  virtual aabb GetWorldExtentsElem(unsigned) const { return GetWorldExtents(); }
  virtual mtx34 GetLocalXformElem(unsigned) const { return GetLocalXform(); }
  virtual mtx34 GetWorldXformElem(unsigned) const { return GetWorldXform(); }
  // Sphere against the world box; touching counts. False for an empty world box.
  virtual bool Overlap(const vec3& p, float r) const;
  // Box against the world box; touching counts. False when either box is empty.
  virtual bool Overlap(const aabb& box) const;
  // Hands the renderer a pale yellow debug box: the local box with the transform's world
  // matrix, or the world box unplaced when there is no transform; nothing without a renderer.
  virtual void DebugRender(unsigned) const;
  // Count of ExtentsChanged calls (wrapping).
  virtual std::uint32_t GetUpdateRevision() const { return m_UpdateRevision; }
  virtual bool HasSubExtents() const { return false; }
  virtual aabb GetWorldSubExtents(const vec3&) const { return aabb::EMPTY; }

  // The transform placing this component: its entity's root transform; null without entity
  // or root transform.
  const ICoWorldXform* FindXformComponent() const;

  // Kind of the broadcast ExtentsChanged sends (the payload and sender are the component).
  static std::uint32_t GetExtentsChangedBroadcastKind();

 protected:
  // Called by derived classes after their box changed: advances the revision and, when the
  // concerned entity asks for it (NEEDS_EXTENTS_CHANGED_BROADCAST), broadcasts the change
  // there. The concerned entity is the owner, or its parent when this component is the
  // owner's extents source (unless the owner's element keeps separate extents).
  void ExtentsChanged();
  void SetSyncEnabled(bool enabled) { m_SyncEnabled = enabled; }
  bool IsSyncEnabled() const { return m_SyncEnabled; }

  std::uint32_t m_UpdateRevision = 0;

 private:
  bool m_SyncEnabled = false;
};

// An explicit, editable box: centre m_Origin, half size m_Span (2 x 2 x 2 by default).
class CoExtents : public ICoExtents {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoExtents)

 public:
  CoExtents() = default;
  ~CoExtents() override = default;

  aabb GetLocalExtents() const override { return aabb(m_Origin, m_Span); }

  vec3 m_Origin{0.f, 0.f, 0.f};
  vec3 m_Span{1.f, 1.f, 1.f};
};
