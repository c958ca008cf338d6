#pragma once
// cbs::CEntity: the game object of the entity-component system. It holds a list of
// components (child entities are components too) and a list of elements, the 64-bit entity
// flags, and a creation state that only moves forward through the creation phases.
// Ownership: the entity does not own its components or elements; it releases them during
// OnDestroy. Until the components pool hands out handles, the lists hold borrowed
// pointers, which the owner of a component must keep alive while it is listed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/basekit/thread/ThreadContextData.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/EActivityState.h"
#include "simcore/engine/CBS/Core/FEntity.h"

namespace cbs {

class CEntity : public CComponent {
 public:
  static constexpr std::uint64_t kNoGuid = ~std::uint64_t(0);

  // A call deferred until the entity's pending activations ran; owned by the entity.
  class ICall {
   public:
    virtual ~ICall() = default;
    virtual void Invoke() = 0;
    ICall* m_Next = nullptr;
  };

  CEntity();
  ~CEntity() override;

  CSystemBase& GetSystem() const override;
  bool IsEntity() const override { return true; }
  CEntity* CastToEntity() override { return this; }
  const CEntity* CastToEntity() const override { return this; }

  // --- Creation phases: each runs only from the state just before it, otherwise nothing.
  void OnPreCreate(contracts::ApiComponentOnPreCreate = {}) override;
  void OnResolveHierarchy(contracts::ApiComponentOnResolveHierarchy = {}) override;
  void ApplyPersistentStorageRecords();
  void OnCreate(contracts::ApiComponentOnCreate = {}) override;
  void OnPostCreate(contracts::ApiComponentOnPostCreate = {}) override;
  // Runs every phase in one call; with runPending the pending activations run as well,
  // otherwise they wait for CallActivationHandlers.
  virtual void Initialize(bool runPending);
  // Runs the pending activations of the tree. Moves a PostCreated entity to Initialized;
  // an entity that is destroying or destroyed is left alone (nothing runs).
  void CallPendingActivationHandlers(bool runDeferred) override;
  void CallActivationHandlers() { CallPendingActivationHandlers(true); }
  // Runs `f` now, or, while the pending handlers run, after all of them (in queueing order).
  template <class F>
  void EnsureCallWhenInitialized(F&& f);

  void ApplyActivate(bool created) override;
  void ApplyDeactivate(bool created) override;
  void OnEntityChanged(CEntity* newParent, bool notify, contracts::ApiComponentOnEntityChanged = {}) override;
  bool IsCreated() const override { return m_ActivityState >= EActivityState::PostCreated; }

  // --- Destruction: components and elements are destroyed and released, each once, in list
  // order; the replicator last. A second call returns at once.
  void OnDestroy(contracts::ApiComponentOnDestroy = {}) override;
  void OnRelease(contracts::ApiComponentOnRelease = {}) override;
  // The pool's way to switch an entity off; a running activation becomes a pending deactivation.
  void ClearFlagsForPool(contracts::ApiClearFlagsForPool = {});

  EActivityState::TYPE GetActivityState() const { return m_ActivityState; }
  bool IsInitialized() const { return m_ActivityState == EActivityState::Initialized; }
  bool IsDestroyingOrDestroyed() const { return m_ActivityState >= EActivityState::Destroying; }

  // --- Entity flags, kept twice: logic threads (contexts 0 and 1) read and write the logic
  // copy, the renderer reads the render copy, which catches up at the thread-context
  // manager's synchronisation point. Setting bits already set or clearing bits already
  // clear (in the calling thread's copy) does nothing and notifies no one.
  void SetEntityFlags(FEntity::TYPE bits, bool notify);
  void ClearEntityFlags(FEntity::TYPE bits, bool notify);
  FEntity::TYPE GetEntityFlags() const { return static_cast<FEntity::TYPE>(m_FrameData.Get()); }
  bool AnyEntityFlagSet(std::uint64_t bits) const { return (GetEntityFlags() & bits) != 0; }
  bool AllEntityFlagsSet(std::uint64_t bits) const { return (GetEntityFlags() & bits) == bits; }
  bool AreEntityFlagsSetTo(std::uint64_t bits, std::uint64_t values) const {
    return (GetEntityFlags() & bits) == (values & bits);
  }
  bool IsVisible() const { return AnyEntityFlagSet(FEntity::VISIBLE); }
  bool IsAutomaticWrapper() const { return AnyEntityFlagSet(FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT); }

  // --- Simulation.
  void StartSimulation();
  void StopSimulation();
  bool IsSimulating() const { return m_Simulating; }
  void OnSimulationStart() override;
  void OnSimulationStop() override;

  // --- Lists. AddComponent appends and makes this entity the owner (false for null, self,
  // an ancestor of this entity or a component already listed); RemoveComponent moves the last entry into the freed
  // place (false when the component is not listed).
  bool AddComponent(CComponent* component, bool notify = true);
  bool RemoveComponent(CComponent* component, bool notify = true);
  const std::vector<CComponent*>& GetComponents() const { return m_Components; }
  // Appends an element; false for null.
  bool AddElement(CComponentBase* element);
  std::size_t GetElementCount() const { return m_Elements ? m_Elements->size() : 0; }

  // The component destroyed after every other one; null when none.
  void SetReplicator(CComponent* replicator) { m_Replicator = replicator; }
  CComponent* GetReplicator() const { return m_Replicator; }

  // kNoGuid until the entity manager gives the entity its guid.
  std::uint64_t GetGuid() const { return m_Guid; }
  void SetGuid(std::uint64_t guid) { m_Guid = guid; }

 protected:
  void MarkAsAutomaticWrapper() { SetEntityFlags(FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, true); }

 private:
  template <class Fn>
  void ForEachListed(Fn&& fn);
  void PushDeferredCall(ICall* call);
  void RunDeferredCalls();
  void DestroyAndRelease(CComponentBase* object);
  void NotifyFlagsChanged(std::uint64_t old);

  std::atomic<ICall*> m_DeferredCalls{nullptr};
  bool m_Simulating = false;
  EActivityState::TYPE m_ActivityState = EActivityState::Initial;
  CComponent* m_Replicator = nullptr;
  std::vector<CComponent*> m_Components;
  std::unique_ptr<std::vector<CComponentBase*>> m_Elements;
  CThreadContextData<std::uint64_t, 1, 0, 1, 0> m_FrameData{FEntity::VISIBLE | FEntity::STATIC};
  std::uint64_t m_Guid = kNoGuid;
};

template <class F>
void CEntity::EnsureCallWhenInitialized(F&& f) {
  if (!AnyEntityFlagSet(FEntity::USE_DEFERRED_CALL)) {
    f();
    return;
  }
  struct SCall final : ICall {
    explicit SCall(F&& fn) : m_Fn(std::forward<F>(fn)) {}
    void Invoke() override { m_Fn(); }
    std::decay_t<F> m_Fn;
  };
  PushDeferredCall(new SCall(std::forward<F>(f)));
}

}  // namespace cbs
