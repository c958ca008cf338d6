#pragma once
// cbs::CComponent: base of plain components (message composers derive from CComponentBase
// directly). Adds the activation flags: a component is active when the four activity bits
// are set; while its entity is not yet created, activations and deactivations are kept as
// pending and run later by the entity's pending activation handlers.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/FComponent.h"
#include "simcore/engine/CBS/Core/FEntity.h"
#include "simcore/engine/CBS/Core/SBroadcast.h"
#include "simcore/engine/Replication/EFeature.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

class CoWorldXform;
class ICoWorldXform;
class CRTTIField;
class SpawnContext;

namespace kvl {
struct allocator;
template <class T, class Alloc>
class list;
}  // namespace kvl

namespace cbs {

class PrefabResolveContext;
// The editor's list of fields to show for an object.
using VisibleFieldList = kvl::vector<const CRTTIField*, kvl::vector_allocators::heap_allocator<const CRTTIField*>, 64>;

class CComponent : public CComponentBase {
  QE_RTTI_DECLARE_CLASS(cbs::CComponent)

 public:
  // Abstract like the component base's: creates nothing, dispatches to derived classes.
  using ThisSystem = CAbstractSystem<CComponent, CSystemWorldData<CComponent>>;
  static ThisSystem& s_System;
  // Registered as "cbs::CComponent" on the first call; a failed creation is fatal.
  static ThisSystem& GetSystemInstance();
  // The call-table slot of a call kind; null until something installs a method.
  static CallMethod& GetMethodToCallImpl(Call::TYPE type);

  CComponent() = default;
  ~CComponent() override = default;

  // The owning entity's root transform, which the component shares; null without an entity,
  // when the entity has no root transform or it no longer resolves.
  virtual ICoWorldXform* GetXformComponent();
  virtual const ICoWorldXform* GetXformComponent() const;
  // True without entity, else once the entity reached PostCreated.
  virtual bool IsCreated() const;

  // --- Network pointers, answered by the level of the component's world: the entity, game
  // object or reflected object replicated under the pointer's id and flag byte; null (0 for
  // the level id) without a level or when nothing is replicated under it.
  CEntity* FindEntityByNetPointer(const SRttiNetPointer& pointer) const;
  IGSObject* FindObjectByNetPointer(const SRttiNetPointer& pointer) const override;
  CRTTIObject* FindRTTIObjectByNetPointer(const SRttiNetPointer& pointer) const;
  std::uint32_t GetLevelNetId() const;
  // The owning entity's network pointer; the invalid pointer without an entity.
  SRttiNetPointer GetNetPointer() const override;

  // Stores the component's own handle as the value of "this", then registers with the
  // class's pipe set as every object does.
  void OnConstructObject(contracts::ApiComponentOnConstructObject = {}) override;
  void OnPreCreate(contracts::ApiComponentOnPreCreate = {}) override;
  void OnPostCreate(contracts::ApiComponentOnPostCreate = {}) override;
  void OnDestroy(contracts::ApiComponentOnDestroy = {}) override;
  void OnRelease(contracts::ApiComponentOnRelease = {}) override;

  virtual void OnActivate(contracts::ApiComponentOnActivate = {}) {}
  virtual void OnDeactivate(contracts::ApiComponentOnDeactivate = {}) {}
  // Carries out (created) or records as pending (not created) an activation.
  virtual void ApplyActivate(bool created);
  virtual void ApplyDeactivate(bool created);
  // Runs a pending activation, then a pending deactivation; the argument is for entities.
  virtual void CallPendingActivationHandlers(bool runDeferred);
  // Told when the owning entity's flags change and the change asked to notify.
  virtual void OnEntityFlagsChanged(const FEntity::TYPE& /*old*/, const FEntity::TYPE& /*now*/) {}
  // --- Replication hooks, driven by the replication system; empty unless noted.
  virtual void OnReplicationStart() {}
  virtual void OnReplicationStop() {}
  // Copies "m_SelfActive" into the replicated copy "m_ReplSelfActive" (as OnPostCreate does).
  virtual void OnReplicationPrepare(Replication::EFeature /*feature*/) { m_ReplSelfActive = m_SelfActive; }
  virtual void OnParallelReplicationPrepare() {}
  // Applies a replicated "m_ReplSelfActive" that differs from "m_SelfActive" to the activation
  // (as Activate / Deactivate of a created component); nothing while flag 0x800 is set.
  virtual void OnReplicationResolve(Replication::EFeature feature);
  virtual void OnReplicationPostResolve() {}
  virtual void OnParallelReplicationPostResolve() {}
  virtual void OnReplicationOwnerChanged(bool /*owner*/) {}
  virtual void OnRestart() {}
  // The replicated copy of "m_SelfActive" that OnReplicationResolve applies.
  bool GetReplSelfActive() const { return m_ReplSelfActive; }
  void SetReplSelfActive(bool value) { m_ReplSelfActive = value; }
  // Told by a transform this component listens to; the flags say what changed.
  virtual void NotifyXformChanged(const CoWorldXform* /*xform*/, unsigned char /*flags*/) {}
  // Appends the names of the resource files the component uses; none here.
  virtual void GetResourcesUsed(kvl::list<kvl::string_base<char>, kvl::allocator>& /*out*/) const {}
  virtual void ReinitializeEditor() {}
  // Told by the owning entity's CallOnPSDataRestored once persistent-storage data was put back.
  virtual void OnPSDataRestored() {}
  // Called by the entity's CallOnLoad once its data is loaded.
  virtual void OnLoad() {}
  // Reads the component's saved data: exactly `size` bytes, since the entity's loader does not
  // re-position the file after it. The base reads nothing and returns true.
  virtual bool Load(fs::ifile& f, int size) {
    (void)f;
    (void)size;
    return true;
  }
  // Hands the component and the resolve context to its prefab element's SetupComponent;
  // nothing without a prefab element. Driven by the entity's CallOnResolvePrefab.
  virtual void OnResolvePrefab(const SpawnContext& spawn, const PrefabResolveContext& resolve);
  // Adjusts the editor's list of fields to show; the list is left as it is here.
  virtual void GetVisibleFields(VisibleFieldList& fields) { (void)fields; }
  // Offered by the owning entity's Broadcast; not handled here.
  virtual EBroadcastResult OnBroadcastMessage(const SBroadcast& /*b*/) { return BROADCAST_NOT_HANDLED; }
  virtual void OnSimulationStart() {}
  virtual void OnSimulationStop() {}

  // The component base's description, then "Flags: <names> \n" ("Flags: NONE\n" without
  // any) and, when the four activity bits and the low-level active bit disagree, "Active and
  // low level active mismatch!". Never fails.
  kvl::string_base<char> GetDebugDescription() const override;
  // The "this" output that inputs connect to: the component's handle since OnConstructObject
  // (the null handle before).
  const prop::PropertyOut<CPointer<CBaseObject>>& GetThisProperty() const { return m_This; }

  std::uint32_t GetComponentFlags() const { return m_ComponentFlags; }
  bool AllComponentFlagsSet(std::uint32_t f) const { return (m_ComponentFlags & f) == f; }
  bool AnyComponentFlagSet(std::uint32_t f) const { return (m_ComponentFlags & f) != 0; }
  bool GetSelfActive() const { return m_SelfActive; }
  // Active with no activation still pending.
  bool IsActive() const;
  bool IsAlive() const { return (m_ComponentFlags & FComponent::IS_ALIVE) != 0; }
  // Marks that the component added per-frame calls, so its release removes them.
  void CallRegistered() { SetPlain(FComponent::USES_CALLS); }
  bool WasRegistered() const { return (m_ComponentFlags & FComponent::USES_CALLS) != 0; }

  // Flag changes that start or stop activation when the four activity bits change.
  void SetFlags(std::uint32_t bits, bool created);
  void ClearFlags(std::uint32_t bits, bool created);
  void SetComponentFlags(std::uint32_t bits) { SetFlags(bits, IsCreated()); }
  void ClearComponentFlags(std::uint32_t bits) { ClearFlags(bits, IsCreated()); }
  void Activate() { ActivateInternal(IsCreated()); }
  void Deactivate() { DeactivateInternal(IsCreated()); }
  // Handlers of the "m_PipeActivate" / "m_PipeDeactivate" signals.
  void MsgActivate() { Activate(); }
  void MsgDeactivate() { Deactivate(); }
  // The reflection's setter of "m_SelfActive": activates or deactivates, then stores the value.
  // Always true, also for a null object (which is left alone).
  static bool SetSelfActive(CRTTIObject* object, const bool& value);
  // Runs this one component through the creation phases in order and its pending activation
  // (CComponentFlags.cpp). For components made outside an entity's creation.
  void MakeFullyInitialized(contracts::ApiMakeFullyInitializedComponent);
  void ActivateInternal(bool created);
  void DeactivateInternal(bool created);
  // Driven by the owning entity when its own activity changes.
  void ActivateByParent(bool created);
  void DeactivateByParent(bool created);

  // Shortcuts for an entity whose listed components all keep the default lifecycle handlers
  // (CEntity.cpp): each leaves exactly what its handler sequence leaves, but only from the
  // state nearly every component is in at that point; false, with nothing done, otherwise.
  // ActivateByParent(false), OnPreCreate, OnPostCreate and the pending handlers of a fresh,
  // self-active component of `owner`, which has just started a pending activation.
  // Inline: defined in Detail/LifecycleInline.h.
  inline bool TryCreateWithPendingOwner(const CEntity* owner);
  // DeactivateByParent(true) and OnDestroy of an active component of `owner`, a created entity
  // that was active and is now destroying.
  inline bool TryDestroyWithCreatedOwner(const CEntity* owner);
  // OnRelease of a component that is not active and registered no calls: only IS_ALIVE goes.
  bool TryReleaseInactive() {
    if (AllActive(m_ComponentFlags) || (m_ComponentFlags & FComponent::USES_CALLS) != 0) return false;
    m_ComponentFlags &= ~static_cast<std::uint32_t>(FComponent::IS_ALIVE);
    return true;
  }

 protected:
  static bool AllActive(std::uint32_t flags) { return (flags & FComponent::kActiveMask) == FComponent::kActiveMask; }
  // Sets or clears bits that are not activity bits; never starts a nested activation.
  void SetPlain(std::uint32_t bits) { m_ComponentFlags |= bits; }
  void ClearPlain(std::uint32_t bits) { m_ComponentFlags &= ~bits; }
  void SetSelfActiveValue(bool value) { m_SelfActive = value; }

 private:
  // The two bools first: they fill the component base's tail, so the flags and "this" follow
  // without padding (a small component stays within one 64-byte pool stride).
  bool m_SelfActive = true;
  bool m_ReplSelfActive = false;
  std::uint32_t m_ComponentFlags = FComponent::kInitialFlags;
  // Stored, not computed from the handle: inputs link to this object's address, and it names
  // the handle the component had when it was handed out.
  prop::PropertyOut<CPointer<CBaseObject>> m_This;
};

}  // namespace cbs
