#pragma once
// cbs::CEntity: the game object of the entity-component system. It holds a list of
// components (child entities are components too) and a list of elements, the 64-bit entity
// flags, and a creation state that only moves forward through the creation phases.
// Ownership: the entity does not own its components or elements; it releases them during
// OnDestroy. The lists name pooled objects by handle, so a released one simply stops
// resolving; objects outside the pool are listed by address and must outlive their entry.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/CBS/Core/EActivityState.h"
#include "simcore/engine/CBS/Core/FEntity.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/CBS/Core/SBroadcast.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Spawners/PresetId.h"
#include "simcore/engine/Replication/Features.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CCoHierarchyLoadResolver;
class CExternalRTTIFieldsContainter;
class CoHierarchy;
class ILevel;

namespace cbs::msg {
class DynamicMessagePipeSet;
class IMessageData;
class IMessagePipeSet;
class MessageTransmitterPipe;
class StaticMessagePipeSet;
}  // namespace cbs::msg
class CoIGSObjectProxy;
class CRTTIField;
class ICoExtents;
class ICoWorldXform;
class IGSObject;
class IPhysicsManager;

namespace cbs::ps {
class CNode;
}  // namespace cbs::ps

namespace cbs {

class CEntityMgr;
class Prefab;
class PrefabEntityComponent;
namespace prop {
class IProperty;
}

class CEntity : public CComponent {
  // Entities live in the pool of their system, the entity manager, registered as "CEntity".
  QE_GEN_DECLARE_COMPONENT(cbs::CEntity, ::cbs::CEntityMgr)

 public:
  static constexpr std::uint64_t kNoGuid = ~std::uint64_t(0);

  // A call deferred until the entity's pending activations ran; owned by the entity.
  // The entity's flags as the frame and the renderer read them: one FEntity value, held in a
  // logic and a render copy by m_FrameData.
  using SFrameRenderData = std::uint64_t;

  class ICall {
   public:
    virtual ~ICall() = default;
    virtual void Invoke() = 0;
    // Nodes live in the entity system's call memory, apart from the general heap; a failed
    // allocation is fatal there, never a null node.
    static void* operator new(std::size_t size) { return memory::impl::Allocate(memory::kCalls, size); }
    static void operator delete(void* p) { memory::impl::Deallocate(memory::kCalls, p); }
    ICall* m_Next = nullptr;
  };

  CEntity();
  ~CEntity() override;

  bool IsEntity() const override { return true; }
  CEntity* CastToEntity() override { return this; }
  const CEntity* CastToEntity() const override { return this; }
  // Entities may always be merged into a flattened parent.
  bool AllowsFlattening() const override { return true; }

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
  // Runs a chain of deferred calls oldest first (the tail of the chain first, `call` last) and
  // deletes each right after it ran; nothing for null (CComponentFlags.cpp).
  static void CallReversed(ICall* call);

  void ApplyActivate(bool created) override;
  void ApplyDeactivate(bool created) override;
  // Send a signal through m_PipeOnActivated / m_PipeOnDeactivated (nothing without receivers).
  void OnActivate(contracts::ApiComponentOnActivate = {}) override;
  void OnDeactivate(contracts::ApiComponentOnDeactivate = {}) override;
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
  // Whether components may be added / looked up: false only for a prefab entity that is
  // destroying or destroyed (entities made in code stay open to the end).
  bool CanAddComponent() const;
  bool CanFindComponent() const { return CanAddComponent(); }
  // Only entities without a prefab may lose components; false for prefab entities.
  bool CanRemoveComponent() const;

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
  // Whether the entity's guid came from its level's dynamic-entity counter.
  bool HasDynamicGuid() const { return AnyEntityFlagSet(FEntity::HAS_DYNAMIC_GUID); }

  // --- Simulation.
  void StartSimulation();
  void StopSimulation();
  bool IsSimulating() const { return m_Simulating; }
  void OnSimulationStart() override;
  void OnSimulationStop() override;

  // One entry of the component or element list: the pool handle of a pooled object, which
  // stops resolving once the object is released or its slot reused, or, for an object
  // outside the pool (handle 0), its address, which its owner keeps valid while listed.
  class ListEntry {
   public:
    ListEntry() = default;
    explicit ListEntry(const CComponentBase* object);
    // The live object; null for a released, stale or empty entry. Inline: every walk over
    // the lists resolves each entry.
    [[gnu::always_inline]] CComponentBase* Resolve() const {
      if (m_Handle == detail::kNullHandle) return m_Object;
      return GetComponentsPool().GetComponentImpl(m_Handle);
    }
    // True when the entry stands for `object` (by handle, or by address once released: a
    // released object's stored handle is 0, and its memory stays until the frame's end).
    bool Names(const CComponentBase* object) const {
      if (object == nullptr) return false;
      const detail::Handle handle = object->GetHandle();
      return handle != detail::kNullHandle ? m_Handle == handle : m_Object == object;
    }
    detail::Handle GetHandle() const { return m_Handle; }
    bool IsEmpty() const { return m_Handle == detail::kNullHandle && m_Object == nullptr; }
    friend bool operator==(const ListEntry& a, const ListEntry& b) {
      return a.m_Handle == b.m_Handle && a.m_Object == b.m_Object;
    }

   private:
    detail::Handle m_Handle = detail::kNullHandle;
    CComponentBase* m_Object = nullptr;
  };
  // The component list: four entries inside the entity (nearly every entity has no more),
  // past that in entity-system memory, category "component lists".
  using ComponentList = kvl::vector<ListEntry, memory::VectorAllocator<ListEntry, memory::kEntityComponentCollection>, 4>;

  // --- Lists. AddComponent appends and makes this entity the owner (false for null, self,
  // an ancestor of this entity or a component already listed); RemoveComponent moves the
  // last entry into the freed place and forgets the entity's roles (root transform, extents
  // source) that named it (false when the component is not listed).
  bool AddComponent(CComponent* component, bool notify = true);
  bool RemoveComponent(CComponent* component, bool notify = true);
  // Unlists `component` without telling it, then releases it through its system (objects
  // outside the pool get OnRelease); false for null or a component that is not listed.
  bool RemoveAndDeleteComponent(CComponent* component);
  // Entries listed, dead ones included.
  unsigned GetComponentCount() const { return static_cast<unsigned>(m_Components.size()); }
  // The live component at `index`; null past the end or for a released one.
  CComponent* GetComponentAt(unsigned index) const;
  const ComponentList& GetComponentEntries() const { return m_Components; }
  // Appends an element; false for null.
  bool AddElement(CComponentBase* element);
  // Unlists every occurrence of `element` after telling it; false for null or when not listed.
  bool RemoveElement(CComponentBase* element);
  std::size_t GetElementCount() const { return m_Elements ? m_Elements->size() : 0; }
  // The live element at `index`; null past the end or for a released one.
  CComponentBase* GetElementAt(unsigned index) const;

  // The entity's outgoing pipes: a signal when it is activated / deactivated; the flags pipe
  // is offered for connections (nothing is sent through it here).
  msg::SignalPipeOut& GetPipeOnActivated() { return m_PipeOnActivated; }
  msg::SignalPipeOut& GetPipeOnDeactivated() { return m_PipeOnDeactivated; }
  msg::MessagePipeOut& GetPipeOnFlagsChanged() { return m_PipeOnFlagsChanged; }

  // The component destroyed after every other one; null when none or no longer live.
  void SetReplicator(CComponent* replicator) { m_Replicator = ListEntry(replicator); }
  CComponent* GetReplicator() const;

  // The entity's external fields (not owned); null when it has none. GetSubObject(9999)
  // answers it.
  CExternalRTTIFieldsContainter* GetPropertiesContainer() const { return m_PropertiesContainer; }
  void SetPropertiesContainer(CExternalRTTIFieldsContainter* container) { m_PropertiesContainer = container; }

  // --- Replication link: the default features until a replicator connects the entity.
  // Stores the features the entity replicates through; null stands for the default features
  // (the link is never absent).
  void ResetReplicationFeatures(kvl::observer_ptr<Replication::Features> features);
  kvl::observer_ptr<Replication::Features> GetReplicationFeatures() const { return m_ReplicationFeatures; }
  Replication::IObject& ReplicationObject() const { return m_ReplicationFeatures->object; }
  // The replication object's network id and flag byte; the invalid pointer for an entity that
  // is not on the network.
  SRttiNetPointer GetNetPointer() const override;
  Replication::IPersistence& ReplicationPersistence() const { return m_ReplicationFeatures->persistence; }
  // Forwarded to the replication object (a non-replicating entity answers false, false,
  // nothing, 0xFFFF, true).
  bool ReplIsReplicable() const;
  bool ReplIsReplicated() const;
  void ReplRequestOwnership();
  std::uint16_t ReplGetOwnerId() const;
  bool ReplIsOwner() const;

  // --- Walks forwarded to the components (dead entries skipped; count read once).
  void CallOnLoad();
  void ReinitializeEditor() override;
  // Names of the resource files used by the created components.
  void GetResourcesUsed(kvl::list<kvl::string_base<char>, kvl::allocator>& out) const override;
  // Tells every live component that is not an entity that persistent-storage data was
  // restored; child entities are not entered. Tolerates components removing themselves
  // (CComponentFlags.cpp).
  void CallOnPSDataRestored();
  // Offers `b` to each live component but its sender (only active ones with `activeOnly`),
  // including components appended meanwhile; Handled as soon as one handles it.
  EBroadcastResult Broadcast(const SBroadcast& b, bool activeOnly) const;

  // --- Messages through the entity's named pipes.
  // Sends `data` through the sending pipe of that name; false when the entity's pipe set has
  // no such pipe or it cannot send.
  bool Send(const msg::IMessageData& data, const kvl::pstring& pipeName) const;
  // The same with a signal (no payload).
  bool Send(const kvl::pstring& pipeName) const;
  // The entity's own pipe set while it has one, else its class's (the prefab's) declared set.
  const msg::StaticMessagePipeSet& GetMessagePipeSet() const override;
  // The transmitter pipe added under that name to the entity's own set; null without one.
  msg::MessageTransmitterPipe* GetMessagePipe(const kvl::pstring& name) const;

  // --- Attaching through the root transform when it is a hierarchy component.
  // False (nothing done) without a live hierarchy root. Attaching under a non-static entity
  // clears STATIC here and below.
  bool AttachTo(CoHierarchy* target, bool keepWorld, int elementIdx);
  // The same by handle; a null or dead target is passed on (the hierarchy then refuses it).
  bool AttachTo(CPointer<CoHierarchy> target, bool keepWorld, int elementIdx);
  void Detach(bool keepWorld);
  bool IsAttached() const;
  bool IsAttachedTo(const CoHierarchy* parent) const;
  // False for a null or dead handle.
  bool IsAttachedTo(CPointer<CoHierarchy> parent) const;
  bool SupportsAttaching() const;

  // The entity's persistent-storage node (not owned); null when it has none. The entity's
  // destruction clears the node's link back to it.
  ps::CNode* GetStorageNode() const { return m_StorageNode; }
  void SetStorageNode(ps::CNode* node) { m_StorageNode = node; }

  // kNoGuid until the entity manager gives the entity its guid.
  std::uint64_t GetGuid() const { return m_Guid; }
  // Moves the entity to `guid` in the manager's table (kNoGuid only removes it), stores it
  // and sets HAS_DYNAMIC_GUID exactly when `dynamic`. Never fails.
  void SetGuid(std::uint64_t guid, bool dynamic = false);

  // --- Guid derivation: deterministic, so an entity spawned again at the same place gets
  // the same guid on every run and peer. Each answers kNoGuid for a parent of kNoGuid.
  // The parent's guid continued over every id of the path; the parent itself for an empty path.
  static std::uint64_t CalcGuidNoForced(std::uint64_t parent, const CPcidPath& path);
  static std::uint64_t CalcGuidNoForced(std::uint64_t parent, pcid_t id);
  // The guid of the n-th dynamic entity spawned under `parent` with `id`.
  static std::uint64_t CalcDynamicGuid(std::uint64_t parent, pcid_t id, std::uint64_t n);
  // SetGuid with the guid derived from `parent` and this entity's prefab id; nothing for kNoGuid.
  void CalcAndSetGuid(std::uint64_t parent, bool dynamic);
  // SetGuid with the guid derived from the parent entity's one (an entity without prefab
  // element takes it unchanged); nothing without a parent or when it has no guid. With
  // `recurse` the child entities follow.
  void CalcAndSetGuid(bool recurse, bool dynamic);
  // The id of this entity's prefab element; 0 without one.
  pcid_t GetPcId() const;

  // --- Lookups by prefab element id (CEntityPcidLookups.cpp). Empty and dead entries are
  // skipped; objects without a prefab element never match.
  // The first component with that id, its position through `index` when given; null if none.
  CComponent* FindComponent(pcid_t id, unsigned short* index = nullptr) const;
  // The same over the element list; null without one.
  CComponentBase* FindElement(pcid_t id, unsigned short* index = nullptr) const;
  // The live object at that position; `id` is not checked. Null past the end or when dead.
  CComponent* GetComponent(unsigned short index, pcid_t id) const;
  CComponentBase* GetElement(unsigned short index, pcid_t id) const;
  // result[j] = the last live object whose id is ids[j]; unmatched positions keep their value.
  // Spans of different lengths are fatal.
  void GatherComponents(std::span<CComponentBase*> result, std::span<const pcid_t> ids,
                        contracts::ApiGatherComponents = {}) const;
  void GatherElements(std::span<CComponentBase*> result, std::span<const pcid_t> ids,
                      contracts::ApiGatherComponents = {}) const;
  // The component handles sorted by ascending id (dead ones and objects outside the pool come
  // first, as null pointers).
  std::vector<CPointer<CComponent>> GetComponentsByPcidOrder() const;

  // --- Queries over the component list (a snapshot of the count; later appends unseen).
  static constexpr unsigned kNoIndex = 0xFFFFFFFFu;
  // Position of `component`; kNoIndex when it is not listed. For null: the first entry that
  // no longer resolves (kNoIndex when all are live).
  unsigned GetComponentIndex(const CComponent* component) const;
  // Puts `component` at `index` and makes this entity its owner; the one it replaces is not
  // told. Nothing (false) for null, kNoIndex, an index past the end or a component already listed.
  bool SwapComponent(CComponent* component, unsigned index);
  // The first component whose class is `cls` or derives from it; null when none or `cls` is null.
  CComponent* FindComponent(const CRTTI* cls, contracts::ApiFindComponent = {}) const;
  // The first component whose class is exactly `cls`; null when none.
  CComponent* FindComponentExact(const CRTTI* cls, contracts::ApiFindComponent = {}) const;
  // The same searches by the class's type record; null when none matches.
  CComponent* FindComponent(const rtti::Type& type, contracts::ApiFindComponent = {}) const;
  CComponent* FindComponentExact(const rtti::Type& type, contracts::ApiFindComponentExact = {}) const;
  // The first component of T's system class or one derived from it; null when none. T's
  // system header must be visible at the call.
  template <class T>
  T* FindComponent() const {
    return static_cast<T*>(FindComponent(T::GetSystemInstance().GetCallableRTTI()));
  }
  // Calls fn(T&) for each live component of class T (or derived) by list position. A
  // position is left only when the call kept its entry, so a component that removes itself
  // (its place taken by the last entry) does not make the walk skip the one moved in.
  template <class T, class Fn>
  void ForEachComponentOfType(Fn&& fn) const;
  // Whether the component's class is `cls` or derives from it; false for null.
  static bool IsOfClass(const CComponent* component, const CRTTI* cls);
  // The component list as it is now: entries by handle (dead ones included, see ListEntry).
  // Invalid once the list changes.
  std::span<const ListEntry> GetComponents() const { return {m_Components.data(), m_Components.size()}; }
  // The list itself, for the editor, which may reorder or edit it in place.
  ComponentList& GetComponentsEditor() { return m_Components; }
  // Appends this entity, then the subtrees of its child entities, depth first, parents
  // before children. With `includeAttached` the first attached child of each hierarchy
  // component is followed as well (its siblings are not).
  void QuerySubtree(std::vector<CEntity*>& out, bool includeAttached) const;
  // The first live component, then element, whose prefab id is `id` (one without prefab
  // element has id 0); null for 0xFFFFFFFF, for 9999 (the properties container, not held
  // here) and when none matches.
  CRTTIObject* GetSubObject(unsigned id) override;
  const CRTTIObject* GetSubObject(unsigned id) const override;
  // The same walk naming the entities by handle (entities outside the pool give null ones).
  void QuerySubtree(std::vector<CPointer<CEntity>>& out, bool includeAttached) const;

  // --- Interfaces: a chain owned by the entity, newest first, behind a spin lock so that
  // several threads may look interfaces up at once.
  // Puts `iface` at the head and takes ownership; false (the caller keeps it) for null or
  // once the entity is destroying.
  bool AddInterface(EntityInterface* iface);
  // Unlinks `iface` without deleting it (the caller owns it again); false when not in the chain.
  bool RemoveInterface(EntityInterface* iface);
  // The interface whose class is exactly `cls`, made (through the class) when the entity's
  // prefab implements it and it is not editor-only while a game runs; null when none or once
  // the entity is destroyed.
  EntityInterface* GetInterface(const CRTTI* cls, contracts::ApiGetInterface = {}) const;
  // Calls `fn` on each interface, newest first, with the chain locked: `fn` must not add,
  // remove, get or enumerate interfaces of this entity.
  void EnumerateInterfaces(kvl::function_ref<void(EntityInterface&)> fn) const;
  // Whether the entity holds any interface (unlocked peek, for diagnostics).
  bool Debug_HasEntityInterfaces() const { return m_Interfaces != nullptr; }

  // --- Transforms and extents: the entity answers for its root transform component and its
  // extents source. Both are borrowed and count only while listed in this entity; nothing is
  // cached, every call looks them up anew.
  void SetRootXform(ICoWorldXform* xform);
  // Null when none is set or it is no longer listed.
  ICoWorldXform* GetRootXform() const { return ResolveRootXform(); }
  // The entity's own root transform (not its parent's); null as GetRootXform.
  ICoWorldXform* GetXformComponent() override { return ResolveRootXform(); }
  const ICoWorldXform* GetXformComponent() const override { return ResolveRootXform(); }
  void SetExtentsSource(ICoExtents* source);
  // Null when none is set or it is no longer listed.
  ICoExtents* GetExtentsSource() const { return ResolveExtentsSource(); }
  // The root transform's matrices; the identity without a root transform.
  const mtx34& GetLocalXform() const;
  const mtx34& GetWorldXform() const;
  mtx34 GetInvWorldXform() const;
  // Translation of the world matrix; the origin without a root transform.
  vec3 GetWorldPosition() const;
  // Passes the matrix to the root transform; false, changing nothing, without one.
  bool SetLocalXform(const mtx34& xform);
  bool SetWorldXform(const mtx34& xform);
  // The extents source's box, else the computed one; EMPTY when nothing has a box.
  aabb GetLocalExtents() const;
  // The local box placed by the root's world matrix; the local box without a root transform.
  aabb GetWorldExtents() const;
  // The local box placed under m x root world; without a root transform m is not applied.
  aabb GetExtentsIn(const mtx34& m) const;
  // Merged boxes of the extents components and child entities placed under m; EMPTY when
  // none. skipEditorOnly leaves out components without a prefab element (all of them until
  // prefab elements exist); recurse walks child entities instead of asking their boxes.
  aabb CalcExtentsIn(const mtx34& m, bool skipEditorOnly, bool recurse) const;
  // CalcExtentsIn in the entity's own frame (inverse root world; identity without a root).
  aabb CalcLocalExtents(bool skipEditorOnly, bool recurse) const;
  // Every box in world space, child entities walked; EMPTY when none.
  aabb CalcWorldExtents() const;
  // Bounds for preview generation (CEntityExtents.cpp): active components only, child entities
  // always walked. With editorShapes the editor helpers (lights excepted) and mesh renderers
  // count, otherwise extents components other than mesh synchronisers. EMPTY when none counts.
  aabb CalcPreviewGenerationExtentsIn(const mtx34& m, bool skipEditorOnly, bool editorShapes) const;
  // The same in the entity's own frame (inverse root world; identity without a root).
  aabb CalcPreviewGenerationLocalExtents(bool skipEditorOnly, bool editorShapes) const;
  // Draws the local box placed by the world matrix for one frame; nothing while no renderer runs.
  void DebugRenderExtents(const vec4& colour, float f) const;

  // --- Hierarchy placement and loading (CEntityHierarchy.cpp).
  // Places each child entity at `world` x its prefab-relative matrix (its local matrix without
  // a prefab entity component), depth first; a child whose root hierarchy hangs on a live
  // parent keeps its place, but its own children are still placed from the computed matrix.
  void PlaceChildEntities(const mtx34& world);
  // The resolver that entity loading records hierarchy attachments in while a level loads;
  // null (the default) records nothing. Not owned.
  static void SetCoHierarchyLoadResolver(CCoHierarchyLoadResolver* resolver) { s_CoHierarchyLoadResolver = resolver; }
  static CCoHierarchyLoadResolver* GetCoHierarchyLoadResolver() { return s_CoHierarchyLoadResolver; }
  // Reads `size` bytes of saved chunks (component data, properties, transform, fields, added
  // components) into the entity. Unknown chunks, prefab ids and classes are skipped. False,
  // logged, with the file placed after the entity's data, when a chunk overruns the entity's
  // data or the file ends early.
  bool Load(fs::ifile& f, int size) override;

  // --- Level (CEntityDynamicRoot.cpp). The level the entity lives in; not owned, null for
  // entities made outside a level.
  ILevel* GetLevel() const { return m_Level; }
  void SetLevel(ILevel* level) { m_Level = level; }
  // The level's clock and last step; 0 without a level.
  float GetTime() const;
  float GetTimeDelta() const;
  // The level's physics manager; null without a level or when the level has no physics.
  IPhysicsManager* GetPhysicsManager() const;

  // --- Prefab-side queries (CEntityPrefab.cpp).
  // The entity's prefab element when it is a prefab entity component; null otherwise.
  const PrefabEntityComponent* GetPrefabEntityComponent() const;
  // The preset id: the prefab entity component's presets converted for the prefab, else the
  // id set for entities without one (0 by default).
  PresetId GetPresetId() const;
  void SetPresetId(PresetId id) { m_PresetId = id; }
  // The named property of the entity's property set; null when it has none.
  prop::IProperty* GetProperty(kvl::string_const<char> name) const;
  // Whether the prefab entity component stores a value of its own for the field; false for
  // null or without one.
  bool IsFieldChanged(const CRTTIField* field) const override;
  // Follows the prefab's virtual fields to the component field they stand for: (this entity,
  // its class's field `name`) when the class has one; (component, its field) through a
  // virtual field named `name` or named as `field`; (this entity, null) when nothing matches.
  kvl::pair<CRTTIObject*, const CRTTIField*> FindConnectedField(const CRTTIField* field,
                                                                 kvl::string_const<char> name) override;
  // Drops the spawn fields a root entity does not show ("Seed", the tag and spawn-type
  // fields), then lets every component adjust the list.
  void GetVisibleFields(VisibleFieldList& fields) override;
  // Whether an embedded-object field of the entity's class takes its value from a prefab
  // further out; false without a prefab with virtual fields or a full ancestor chain.
  bool IsEmbeddedObjectStoredInParent() const;
  // Re-initialises the simple mesh synchronisers of the entity and of every child entity
  // (components that remove themselves meanwhile do not make the walk skip another).
  void SyncSimpleSynchronizersPropagate();

  // --- Prefab, spawner, game-object proxy and debug texts.
  // The prefab the entity was spawned from; null for entities made in code.
  Prefab* GetPrefab() const { return m_Prefab; }
  void SetPrefab(Prefab* prefab) { m_Prefab = prefab; }
  // True without a prefab or when the prefab is the default placeholder.
  bool IsDefaultPlaceholder() const;
  // The entity that spawned this one; null when none was set or it is gone.
  CEntity* GetSpawner() const { return m_Spawner.Get(); }
  void SetSpawner(CPointer<CEntity> spawner) { m_Spawner = spawner; }
  // Undoes the spawn binding between this entity and its spawner; run during destruction.
  // Nothing without a live spawner or a level (entities have no level yet).
  void UnregisterFromSpawnRegistry(contracts::ApiUnregisterFromSpawnRegistry = {});
  // Remembers the entity's game-object proxy (null forgets it).
  void InitProxyIGSObject(CoIGSObjectProxy* proxy);
  // The proxy's game object; null without a proxy, when it died or has no game object.
  IGSObject* GetProxyIGSObject() const;
  // A field of the proxy's game object changed: tells the entity's class about the virtual
  // field that reaches it (OnFieldChanged). Nothing without a proxy or such a field.
  virtual void OnProxyObjectFieldChanged(const CRTTIObject* object, const CRTTIField* field);
  // The name of the entity's prefab element; empty without one.
  const kvl::string_base<char>& GetLocalName() const;
  // One line naming the entity: "[name:..][prefab.prefab]", a missing-prefab note, presets and,
  // with withGuid, "[guid:<16 hex digits>]". "[<no prefab>]" stands for a missing prefab.
  virtual kvl::string_base<char> GetDebugInfo(bool withGuid) const;
  // The entity's multi-line report (GetEntityDebugInfoString) and a line feed
  // (EntityDebugInfo.cpp). Never fails.
  kvl::string_base<char> GetDebugDescription() const override;
  // The entity's presets text for the debug line; null for CEntity (entity classes that
  // carry presets answer theirs).
  virtual const char* GetPresetsData() const { return nullptr; }

 protected:
  // Loads one stored field: the kinds that match (or a pointer list/vector, or a tag stored as
  // string) load here; object pointers stored as plain pointers belong to the entity's game
  // object and load into its field of the same name. False, nothing read, for any other kind
  // or when there is no game object or no such field.
  bool LoadField(const CRTTIField* field, std::uint8_t storedType, fs::ifile& in, IPtrResolver& resolver,
                 bool notify) override;
  // The entity's own pipe set, made on first call in entity-system memory with the prefab as
  // its source of declared pipes; never null.
  virtual msg::IMessagePipeSet* CreateMessagePipeSet();
  // Frees the entity's own set (its added pipes with it); nothing without one.
  void DestroyMessagePipeSet();
  void MarkAsAutomaticWrapper() { SetEntityFlags(FEntity::IS_AUTOMATIC_WRAPPER_FOR_GOBJECT, true); }
  // Offers every component (appended ones included) the prefab resolution; nothing when the
  // prefab's class flags skip it.
  void CallOnResolvePrefab(const SpawnContext& spawn, const PrefabResolveContext& resolve);

 private:
  // Moves the entity under its level's dynamic root (once: the flag MOVED_TO_DYNAMIC_ROOT
  // records it); run by the single OnSync call that OnPostCreate registers.
  void MoveToDynamicRoot();
  static void MoveToDynamicRootCall(CComponentBase* entity);
  // OnPostCreate's last step: registers that call when the prefab entity component asks for it.
  void RegisterMoveToDynamicRoot();
  template <class Fn>
  void ForEachListed(Fn&& fn);
  template <class Fn>
  void ForEachGrowing(Fn&& fn);
  bool IsListed(const ListEntry& entry) const;
  void EraseEntries(const CComponentBase* object);
  void PushDeferredCall(ICall* call);
  void RunDeferredCalls();
  void DestroyAndRelease(CComponentBase* object);
  void NotifyFlagsChanged(std::uint64_t old);
  // Clearing STATIC here clears it on the entities of the hierarchies attached below this
  // entity's root hierarchy (they repeat it for theirs): children of a moving entity move.
  void HandleStaticFlagClearingInHierarchy(FEntity::TYPE old, FEntity::TYPE now);
  // Tells every replicator of the tree below `entity`, depth first in list order, that the
  // initialisation finished; `entity`'s own list is walked, it is not tested itself.
  static void RunReplicatorPass(CEntity& entity);
  // OnDestroy's notice to the prefab's property set that its owner is gone (prefabs with a
  // name only); nothing without a prefab.
  void NotifyPrefabOwnerDestroyed();
  // Whether anything listens on the activation pipes (the one-pass lifecycle skips them).
  bool HasActivationPipeReceivers() const {
    return m_PipeOnActivated.HasReceivers() || m_PipeOnDeactivated.HasReceivers();
  }
  // Records which of the skippable walks `object`, just listed, takes part in.
  // Hidden (as the helpers below): called only inside this library, so the calls bind
  // directly and may be inlined.
  [[gnu::visibility("hidden")]] void NoteListed(CComponentBase* object, bool inComponentList);
  // True for an entity of exactly this class without elements whose listed objects (now and
  // before) were all plain components: its lifecycle may run in one pass over the list.
  [[gnu::visibility("hidden")]] bool RunsPlainLifecycle() const;
  [[gnu::visibility("hidden")]] void InitializePlain();
  [[gnu::visibility("hidden")]] void ReleasePlain();
  // Sets or clears USE_DEFERRED_CALL without queueing the flags node for the frame's copy.
  [[gnu::visibility("hidden")]] void SetDeferredCallFlag(bool on);
  // ApplyPersistentStorageRecords' work: the stored records, then the child entities.
  [[gnu::visibility("hidden")]] void ApplyStoredRecordsAndChildren();
  // The storage's replication rule for the entity's node (Initialize, after the records).
  [[gnu::visibility("hidden")]] void ApplyStoredReplicationRule();
  // Whether the storage may hold records for this entity: storage on, no editor, and a node
  // or a guid to find them by.
  [[gnu::visibility("hidden")]] bool MayHaveStoredRecords() const;
  void LockInterfaces() const;
  void UnlockInterfaces() const;
  ICoWorldXform* ResolveRootXform() const;
  // Creation-phase attachment of the root hierarchy to the parent component the prefab names
  // (CEntityHierarchy.cpp); nothing without parent, prefab description or hierarchy root.
  void AttachToPrefabParent();
  ICoExtents* ResolveExtentsSource() const;

  std::atomic<ICall*> m_DeferredCalls{nullptr};
  bool m_Simulating = false;
  EActivityState::TYPE m_ActivityState = EActivityState::Initial;
  ListEntry m_Replicator;
  ComponentList m_Components;
  std::unique_ptr<std::vector<ListEntry>> m_Elements;
  CThreadContextData<SFrameRenderData, 1, 0, 1, 0> m_FrameData{FEntity::VISIBLE | FEntity::STATIC};
  std::uint64_t m_Guid = kNoGuid;
  ps::CNode* m_StorageNode = nullptr;
  mutable std::atomic<std::uint32_t> m_InterfacesLock{0};
  EntityInterface* m_Interfaces = nullptr;
  ListEntry m_RootXform;
  ListEntry m_ExtentsSource;
  Prefab* m_Prefab = nullptr;
  CPointer<CEntity> m_Spawner;
  msg::DynamicMessagePipeSet* m_MessagePipeSet = nullptr;
  ListEntry m_ProxyComponent;
  ILevel* m_Level = nullptr;
  PresetId m_PresetId;
  kvl::observer_ptr<Replication::Features> m_ReplicationFeatures = Replication::DefaultFeatures();
  CExternalRTTIFieldsContainter* m_PropertiesContainer = nullptr;
  msg::SignalPipeOut m_PipeOnActivated;
  msg::SignalPipeOut m_PipeOnDeactivated;
  msg::MessagePipeOut m_PipeOnFlagsChanged;
  // kNeeds* bits: which walks some object listed here (now or before) takes part in. Bits are
  // never cleared, so a clear bit proves the walk would call only empty handlers.
  std::uint8_t m_ListedNeeds = 0;

  static CCoHierarchyLoadResolver* s_CoHierarchyLoadResolver;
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

template <class T, class Fn>
void CEntity::ForEachComponentOfType(Fn&& fn) const {
  const CRTTI* cls = T::GetSystemInstance().GetCallableRTTI();
  for (std::size_t i = 0; i < m_Components.size();) {
    const ListEntry entry = m_Components[i];
    CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c != nullptr && cls != nullptr && IsOfClass(c, cls)) fn(*static_cast<T*>(c));
    if (i < m_Components.size() && m_Components[i] == entry) ++i;
  }
}

// The level's clock and last step of a world; 0 for an index outside 0..63 or a world
// without a level.
float GetTime(WorldIndex world);
float GetTimeDelta(WorldIndex world);

}  // namespace cbs
