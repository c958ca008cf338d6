#pragma once
// CoWorldXform: the ordinary transform. Game logic writes the logic copy while render work
// of the previous frame reads the render copy; the thread-context manager publishes the logic
// copy once per frame and keeps the previous world matrix for motion.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"

class CoWorldXform : public ICoWorldXform {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoWorldXform)

 public:
  struct SData {
    mtx34 m_WorldXform;
    // Always recomputed from m_WorldXform, never set on its own.
    mtx34 m_InvWorldXform;
  };

  // Per-thread copies of one transform. Contexts 0 and 1 read the logic copy, every other
  // context the render copy; writers always write the logic copy.
  class Matrices : public CThreadContextDataNode<1, 0> {
   public:
    Matrices() = default;
    // Copies matrices and stamp; the new node holds no slot.
    Matrices(const Matrices& other);
    Matrices& operator=(const Matrices& other);
    ~Matrices() override = default;

    // Run by the thread-context manager at the synchronisation point: advances the history
    // and publishes the logic copy.
    void Copy() override;

    const SData& Get() const;
    // Takes a synchronisation slot (once per period) and returns the logic copy.
    SData& GetForWrite();

    SData m_Logic;
    SData m_Render;
    mtx34 m_PrevWorldXform;
    std::uint32_t m_Stamp = 0;
  };

  // One entry of the listener list: the listener's pool handle, so a released or reused
  // component simply stops resolving. Objects outside the pool have no handle and are kept
  // by address; they must remove themselves before they die.
  class Listener {
   public:
    Listener() = default;
    explicit Listener(const cbs::CComponent* component);
    // The live listener; null for an empty, released or stale entry.
    cbs::CComponent* Resolve() const;
    // True when the entry stands for `component`; a dead entry stands for null.
    bool Names(const cbs::CComponent* component) const;

   private:
    cbs::detail::Handle m_Handle = cbs::detail::kNullHandle;
    cbs::CComponent* m_Object = nullptr;
  };

  CoWorldXform() = default;
  CoWorldXform(CoWorldXform&& other) noexcept;
  CoWorldXform& operator=(CoWorldXform&& other) noexcept;
  ~CoWorldXform() override = default;

  const mtx34& GetWorldXform() const override { return m_Matrices.Get().m_WorldXform; }
  const mtx34& GetInvWorldXform() const override { return m_Matrices.Get().m_InvWorldXform; }
  const mtx34& GetPrevWorldXform() const override;
  mtx34 GetWorldXformElement(int) const override { return GetWorldXform(); }
  mtx34 GetInvWorldXformElement(int) const override { return GetInvWorldXform(); }
  void SetWorldXform(const mtx34& xform) override;
  void SetWorldXformElement(int, const mtx34& xform) override { SetWorldXform(xform); }
  std::uint32_t GetRootUpdateRevision() const override { return m_RootUpdateRevision; }
  const mtx34& GetLocalXform() const override { return GetWorldXform(); }
  void SetLocalXform(const mtx34& xform) override { SetWorldXform(xform); }
  void AddOnXformChanged(cbs::CComponent* component) override;
  void RemoveOnXformChanged(const cbs::CComponent* component) override;

  // Tells the listeners without a change.
  void ForceNotifyOnXformChanged();
  // Makes the next replicated transform place the whole entity hierarchy.
  void EnableForceEntityXformForAllHierarchyOnce() { m_ForceEntityXformForAllHierarchyOnce = true; }

  // Replication start: asks on m_PipeCanAcceptPosRotReplData whether some component decides
  // what replicated data may be applied, and remembers whether one answered.
  void OnReplicationStart();
  // Replication: fills the replicated position and packed rotation from the world matrix.
  void OnReplicationPrepare();
  // Applies received values, keeping the current per-axis scale; when a component answered
  // at the start, only what it accepts now. A non-finite position or rotation is logged and
  // ignored; returns false then (and when everything was refused).
  bool OnReplicationResolve();

  // Accessors of the "Transform" field (the local matrix); false when `object` is no transform.
  static bool GetTransform(const CRTTIObject* object, mtx34& out);
  // Sets the local matrix; always returns false (no further notification wanted).
  static bool SetTransform(CRTTIObject* object, const mtx34& xform);

  // Bumped once per rendered frame by the game's frame step.
  static std::uint32_t m_GlobalFrameStamp;
  static const char* const s_Transform;

  std::uint32_t m_RootUpdateRevision = 0;
  bool m_HasPosRotReplDataHandler = false;
  bool m_ForceEntityXformForAllHierarchyOnce = false;
  cbs::msg::MessagePipeOut m_PipeCanAcceptPosRotReplData;
  vec3 m_RepPosition{0.f, 0.f, 0.f};
  // Rotation packed into 32 bits (see PackXformQuat in the .cpp).
  std::uint32_t m_RepQuat = 0;

 protected:
  // Hook for transforms with children; nothing here.
  virtual void OnWorldXformChanged() {}
  // Recomputes the inverse, bumps the revision and tells the hook and the listeners.
  void WorldXformChanged(SData& data);
  // Applies a replicated world matrix: through the owning entity once after
  // EnableForceEntityXformForAllHierarchyOnce (kept armed while there is no entity), else
  // SetWorldXform.
  void UpdateXformRepl(const mtx34& xform);
  // Places the entity (its root transform) at `xform`, then its child entities from it
  // (CEntity::PlaceChildEntities).
  static void ForceEntityXformForAllHierarchy(cbs::CEntity& entity, const mtx34& xform);

 private:
  Matrices m_Matrices;
  kvl::vector<Listener, kvl::vector_allocators::heap_allocator<Listener>, 2> m_OnXformChanged;
  // A singular world matrix is reported once per transform.
  bool m_SingularReported = false;
};

namespace cbs::xform {

// The inverse of an affine matrix; the identity (and false) when its 3x3 part is singular
// or the matrix is not finite.
bool InvertAffine(const mtx34& xform, mtx34& out);
// 32-bit packed rotation of a matrix (scale ignored); identity for a non-finite matrix.
std::uint32_t PackXformQuat(const mtx34& xform);
// Rotation matrix of a packed rotation; always finite and orthonormal.
mtx34 UnpackXformQuat(std::uint32_t packed);

}  // namespace cbs::xform
