#pragma once
// CoIGSObjectProxy: carries a game object (IGSObject with its engine half) inside an entity.
// It creates the object of a named class when the component is constructed, owns it for the
// component's life and bridges the two worlds: creation phases and activation reach the
// object, game-side activation reaches the entity, the entity's static flag reaches the
// object's control flags, and the object is the component's message-pipe target.
// Ownership: the proxy owns the game object; the object points back at the proxy.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxySystem.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Core/IGSObjectEntity.h"
#include "simcore/engine/Replication/EFeature.h"

class IGSObject;
class CGSObject;

// Spawn flags of the spawn that created a proxy (the values the proxy reads).
namespace FSpawnContext {
enum TYPE : std::uint32_t {
  NONE = 0,
  INIT_GAME_OBJECT = 2,
  CREATED_ON_LOAD = 8,
  REPL_INITIAL_DATA = 256,
};
}  // namespace FSpawnContext

class CoIGSObjectProxy : public ICoExtents {
  QE_GEN_DECLARE_COMPONENT(CoIGSObjectProxy, ::CoIGSObjectProxySystem)

 public:
  // Class flag the descriptor carries.
  static constexpr std::uint32_t kClassFlag = 0x200000;
  // Game-object flags read and set here.
  static constexpr std::uint64_t kGSOActiveOnModule = 8;
  static constexpr std::uint64_t kGSOCreatedOnLoad = 1;
  static constexpr std::uint64_t kGSOProxied = 0x4000000000ull;
  // Control-object flag that follows the entity's static flag (set while not static).
  static constexpr std::uint32_t kCOFlagDynamic = 0x100000;
  static constexpr int kControlObjectEngineClass = 0x4000;

  CoIGSObjectProxy() = default;
  ~CoIGSObjectProxy() override;
  CoIGSObjectProxy(const CoIGSObjectProxy&) = delete;
  CoIGSObjectProxy& operator=(const CoIGSObjectProxy&) = delete;

  // GetRTTI / GetEngineRTTI answer the proxy class when set, else the class's descriptor.
  // Index 0: the game object; anything else: null.
  CRTTIObject* GetSubObject(unsigned index) override;
  const CRTTIObject* GetSubObject(unsigned index) const override;
  // Messages for the component go to its game object (null without one: not delivered).
  CRTTIObject* GetMessagePipeTarget() override;
  const CRTTIObject* GetMessagePipeTarget() const override;
  // The proxy adds nothing to its entity's bounds.
  aabb GetLocalExtents() const override { return aabb::EMPTY; }

  // Set by the prefab element that spawns the proxy, before construction completes.
  void SetProxyRTTI(const CRTTI* cls) { m_ProxyRTTI = cls; }
  const CRTTI* GetProxyRTTI() const { return m_ProxyRTTI; }
  void SetClass(kvl::string_const<char> name) { m_ClassName = kvl::pstring(name); }
  void SetPresets(kvl::string_const<char> presets) { m_Presets = kvl::string_base<char>(presets); }
  void SetSpawnFlags(FSpawnContext::TYPE flags) { m_SpawnFlags = flags; }
  FSpawnContext::TYPE GetSpawnFlags() const { return m_SpawnFlags; }
  void SetGSObjCreator(IGSObject* creator) { m_Creator = creator; }
  void SetControlEntityActivity(bool control) { m_ControlEntityActivity = control; }
  // Null before construction, when the class is unknown, or after destruction.
  IGSObject* GetIGSObject() const { return m_Object; }
  IGSObjectEntity& GetObjectEntity() { return m_ObjectEntity; }

  // Once the component sits in its entity: creates the game object, publishes the component
  // and wires its pipes, records the proxy in the entity and adds the game-object interface.
  // An unknown class leaves no object.
  void OnConstructObject(cbs::contracts::ApiComponentOnConstructObject = {}) override;

  void OnPreCreate(cbs::contracts::ApiComponentOnPreCreate = {}) override;
  void OnCreate(cbs::contracts::ApiComponentOnCreate = {}) override;
  void OnPostCreate(cbs::contracts::ApiComponentOnPostCreate = {}) override;
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override;
  void OnDeactivate(cbs::contracts::ApiComponentOnDeactivate = {}) override;
  void OnEntityFlagsChanged(const cbs::FEntity::TYPE& old, const cbs::FEntity::TYPE& now) override;
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy = {}) override;

  // Replication hooks, forwarded to the game object's hook of the same role; nothing without
  // a game object.
  void OnReplicationStart() override;
  void OnReplicationStop() override;
  void OnReplicationOwnerChanged(bool owner) override;
  void OnReplicationPrepare(Replication::EFeature feature) override;
  void OnParallelReplicationPrepare() override;
  void OnReplicationResolve(Replication::EFeature feature) override;
  void OnReplicationPostResolve() override;
  void OnParallelReplicationPostResolve() override;

  // Called by the game object when it is switched on or off on its module: drives the
  // entity (automatic wrappers) or the entity's components, unless the call echoes the
  // proxy's own activation.
  void OnActivateGSObject();
  void OnDeactivateGSObject();

  // Hands the game object's engine object to the entity's level: a control object goes
  // into the level's object grid, any other object into the level's object list, active.
  // Nothing without game object, entity or level. No caller inside the engine (tools use it).
  void AddGSObjectToGrid();

 private:
  void CreateIGSObject();
  void ActivateIGSObject();
  void DeactivateIGSObject();
  void PropagateLegacyActivate();
  void PropagateLegacyDeactivate();
  // The engine half that creation phases use as owner: the creator's, else the entity's
  // level; null without either.
  CGSObject* CreationOwner() const;
  void SyncControlObjectFlag(bool entityStatic);
  static bool IsEditor();

  const CRTTI* m_ProxyRTTI = nullptr;
  IGSObject* m_Object = nullptr;
  IGSObject* m_Creator = nullptr;
  kvl::pstring m_ClassName;
  kvl::string_base<char> m_Presets;
  FSpawnContext::TYPE m_SpawnFlags = FSpawnContext::NONE;
  bool m_ControlEntityActivity = false;
  int m_ActivationDepth = 0;
  IGSObjectEntity m_ObjectEntity;
};
