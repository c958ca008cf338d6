#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"

#include <algorithm>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/IFactory.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/ctrlobj/CControlObject.h"

// Written out rather than through QE_GEN_IMPLEMENT_COMPONENT: the proxy answers GetRTTI with
// the class it stands for.
CRTTI* CoIGSObjectProxy::__INTERNAL_crtti_factory() {
  static ::rtti::gen::GeneratedDescriptor s_Descriptor("CoIGSObjectProxy", CLASS_ID_AUTO, &CoIGSObjectProxy::RegisterSTTI,
                                                      ICoExtents::GetSTTI(), nullptr, nullptr, false, false, false,
                                                      static_cast<int>(sizeof(CoIGSObjectProxy)),
                                                      ::rtti::gen::kMemComponents, true, nullptr);
  return &s_Descriptor;
}
::rtti::Type& CoIGSObjectProxy::__INTERNAL_type_factory() {
  static const ::rtti::RttiFunctionFactory s_Factory(&CoIGSObjectProxy::__INTERNAL_crtti_factory);
  static ::rtti::Type s_Type("CoIGSObjectProxy", s_Factory, "engine/CBS/Core/CoIGSObjectProxy", 1);
  return s_Type;
}
bool CoIGSObjectProxy::__INTERNAL_crtti_fields_initialized_function() {
  return CoIGSObjectProxy::__INTERNAL_type_factory().m_pInfo->Initialize();
}
bool CoIGSObjectProxy::__INTERNAL_crtti_fields_initialized_field =
    CoIGSObjectProxy::__INTERNAL_crtti_fields_initialized_function();
::rtti::Type& CoIGSObjectProxy::m_RTTI = CoIGSObjectProxy::__INTERNAL_type_factory();
CRTTI* CoIGSObjectProxy::GetSTTI() { return CoIGSObjectProxy::__INTERNAL_type_factory().m_pInfo; }
::rtti::Type& CoIGSObjectProxy::typeinfo() { return CoIGSObjectProxy::__INTERNAL_type_factory(); }
CRTTI* CoIGSObjectProxy::GetRTTI() const {
  return m_ProxyRTTI != nullptr ? const_cast<CRTTI*>(m_ProxyRTTI) : CoIGSObjectProxy::m_RTTI.m_pInfo;
}
CRTTI* CoIGSObjectProxy::GetEngineRTTI() const { return GetRTTI(); }
const CRTTIObject* CoIGSObjectProxy::GetDefaultObject() { return nullptr; }
::cbs::CallMethod CoIGSObjectProxy::s_MethodsToCall[::cbs::Call::kCount] = {};
::cbs::CSystemBase* CoIGSObjectProxy::__INTERNAL_system_creator() {
  return ::rtti::gen::CreateSystem<CoIGSObjectProxySystem>();
}
CoIGSObjectProxySystem& CoIGSObjectProxy::GetSystemInstance() {
  static const ::rtti::gen::SystemBinding<CoIGSObjectProxySystem> s_Binding(&CoIGSObjectProxy::__INTERNAL_system_creator,
                                                                           "CoIGSObjectProxy");
  return s_Binding.Get();
}
CoIGSObjectProxySystem& CoIGSObjectProxy::s_System = CoIGSObjectProxy::GetSystemInstance();
::cbs::CSystemBase& CoIGSObjectProxy::GetSystem() const { return CoIGSObjectProxy::s_System; }
CoIGSObjectProxy::ThisWorldData* CoIGSObjectProxy::GetWorldDataInstance() const {
  return CoIGSObjectProxy::s_System.GetWorldData(GetWorld());
}
CoIGSObjectProxy::ThisWorldData* CoIGSObjectProxy::GetWorldDataInstance(::cbs::WorldIndex world) {
  return CoIGSObjectProxy::GetSystemInstance().GetWorldData(world);
}
CoIGSObjectProxy* CoIGSObjectProxy::Create(::cbs::WorldIndex world) {
  return CoIGSObjectProxy::GetSystemInstance().Create(world);
}
::cbs::CallMethod& CoIGSObjectProxy::GetMethodToCallImpl(::cbs::Call::TYPE type) {
  SC_ASSERT(type >= 0 && type < ::cbs::Call::kCount);
  return CoIGSObjectProxy::s_MethodsToCall[type];
}
QE_GEN_IMPLEMENT_FORCE_USAGE(CoIGSObjectProxy)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoIGSObjectProxy::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new CRTTIFieldPStringNative(QE_GEN_MEMBER_OFFSET(CoIGSObjectProxy, m_ClassName)), "m_ClassName",
                      "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti, new CRTTIFieldStringNative(QE_GEN_MEMBER_OFFSET(CoIGSObjectProxy, m_Presets)), "m_Presets",
                      "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_MEMBER_OFFSET(CoIGSObjectProxy, m_ControlEntityActivity)),
                      "m_ControlEntityActivity", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
  rtti->SetClassFlags(kClassFlag);
}
#pragma GCC diagnostic pop

// --- Section: system and object-entity interface

void CoIGSObjectProxySystem::UnregisterObjectEntity(IGSObjectEntity* entity) {
  for (unsigned i = 0; i < m_ObjectEntities.size();) {
    if (m_ObjectEntities[i] == entity) {
      m_ObjectEntities[i] = m_ObjectEntities.back();
      m_ObjectEntities.pop_back();
    } else {
      ++i;
    }
  }
}

void IGSObjectEntity::Initialize(IGSObject* object, CoIGSObjectProxySystem& system) {
  m_Object = object;
  m_System = &system;
  system.RegisterObjectEntity(this);
}

void IGSObjectEntity::Finalize() {
  if (m_System != nullptr) m_System->UnregisterObjectEntity(this);
  m_System = nullptr;
  m_Object = nullptr;
}

// --- Section: construction and destruction

namespace {

// Raises the proxy's activation depth for the scope: calls into the game object made meanwhile
// must not echo back into the entity.
class ProxyDepthScope {
 public:
  explicit ProxyDepthScope(int& depth) : m_Depth(depth) { ++m_Depth; }
  ~ProxyDepthScope() { --m_Depth; }
  ProxyDepthScope(const ProxyDepthScope&) = delete;
  ProxyDepthScope& operator=(const ProxyDepthScope&) = delete;

 private:
  int& m_Depth;
};

}  // namespace

CoIGSObjectProxy::~CoIGSObjectProxy() {
  // A proxy freed without OnDestroy must not stay listed with its system, nor be called
  // by its object's activation.
  m_ObjectEntity.Finalize();
  if (m_Object != nullptr && m_Object->GetProxyComponent() == this) m_Object->SetProxyComponent(nullptr);
}

CRTTIObject* CoIGSObjectProxy::GetSubObject(unsigned index) { return index == 0 ? m_Object : nullptr; }
const CRTTIObject* CoIGSObjectProxy::GetSubObject(unsigned index) const { return index == 0 ? m_Object : nullptr; }
CRTTIObject* CoIGSObjectProxy::GetMessagePipeTarget() { return m_Object; }
const CRTTIObject* CoIGSObjectProxy::GetMessagePipeTarget() const { return m_Object; }

bool CoIGSObjectProxy::IsEditor() {
  const IGame* game = IGame::GetGame();
  return game != nullptr && game->IsEditor();
}

void CoIGSObjectProxy::CreateIGSObject() {
  if (m_Object != nullptr) return;
  const CRTTIManager* manager = GetRTTIManager();
  const CRTTI* cls = manager != nullptr ? manager->FindClass(m_ClassName.c_str()) : nullptr;
  if (cls == nullptr) return;
  if (m_SpawnFlags & FSpawnContext::REPL_INITIAL_DATA) {
    CRTTIObject* instance = cls->CreateInstance();
    auto* object = dynamic_cast<IGSObject*>(instance);
    if (object == nullptr) {
      delete instance;
      return;
    }
    // A bare object: only its pipes and the link back; no level, presets or flags.
    cls->GetMessagePipeSet().SetupMessagePipeSetUser(object);
    object->SetProxyComponent(this);
    m_Object = object;
    return;
  }
  // The factory path makes the object in the entity's level; without a level or a factory
  // the component stays without a game object.
  const cbs::CEntity* entity = GetEntity();
  CLevel* level = entity != nullptr ? dynamic_cast<CLevel*>(entity->GetLevel()) : nullptr;
  if (level == nullptr || g_pIFactory == nullptr) return;
  // The level's script half makes the new object part of the level; usePrefab stays off, as
  // the object is being made for a prefab's entity already.
  IGSObject* object = g_pIFactory->CreateObject(cls, level->ToIGSObject(), true, nullptr, 0, true, false);
  if (object == nullptr) return;
  if (const CRTTI* own = object->GetRTTI()) own->GetMessagePipeSet().SetupMessagePipeSetUser(object);
  object->SetAndProcessPresets(m_Presets.c_str());
  object->SetGSOFlags(kGSOProxied);
  object->SetProxyComponent(this);
  object->SetSerializable(false);
  if (m_SpawnFlags & FSpawnContext::CREATED_ON_LOAD) object->SetGSOFlags(kGSOCreatedOnLoad);
  m_Object = object;
}

void CoIGSObjectProxy::OnConstructObject(cbs::contracts::ApiComponentOnConstructObject tag) {
  CreateIGSObject();
  ICoExtents::OnConstructObject(tag);
  cbs::CEntity* entity = GetEntity();
  if (entity == nullptr) return;
  entity->InitProxyIGSObject(this);
  if (entity->AddInterface(&m_ObjectEntity)) m_ObjectEntity.Initialize(m_Object, s_System);
}

void CoIGSObjectProxy::OnDestroy(cbs::contracts::ApiComponentOnDestroy tag) {
  m_ObjectEntity.Finalize();
  if (cbs::CEntity* entity = GetEntity()) entity->RemoveInterface(&m_ObjectEntity);
  ICoExtents::OnDestroy(tag);
  IGSObject* object = m_Object;
  m_Object = nullptr;
  if (object == nullptr) return;
  if (m_SpawnFlags & FSpawnContext::REPL_INITIAL_DATA) {
    delete object;
    return;
  }
  object->PreDestroy();
  object->SetProxyComponent(nullptr);
  object->DeleteThis();
}

// --- Section: creation phases

CGSObject* CoIGSObjectProxy::CreationOwner() const {
  if (m_Creator != nullptr) return m_Creator->ToCGSObject();
  const cbs::CEntity* entity = GetEntity();
  return entity != nullptr ? dynamic_cast<CLevel*>(entity->GetLevel()) : nullptr;
}

void CoIGSObjectProxy::OnPreCreate(cbs::contracts::ApiComponentOnPreCreate tag) {
  ICoExtents::OnPreCreate(tag);
  if (!(m_SpawnFlags & FSpawnContext::INIT_GAME_OBJECT) || m_Object == nullptr) return;
  if (CGSObject* engine = m_Object->ToCGSObject()) engine->PreInitializeObject(CreationOwner());
}

void CoIGSObjectProxy::OnCreate(cbs::contracts::ApiComponentOnCreate) {
  if (!(m_SpawnFlags & FSpawnContext::INIT_GAME_OBJECT) || m_Object == nullptr) return;
  if (CGSObject* engine = m_Object->ToCGSObject()) engine->CallOnCreate(CreationOwner());
}

void CoIGSObjectProxy::OnPostCreate(cbs::contracts::ApiComponentOnPostCreate tag) {
  ICoExtents::OnPostCreate(tag);
  const cbs::CEntity* entity = GetEntity();
  if (m_Object != nullptr && entity != nullptr)
    SyncControlObjectFlag(entity->AnyEntityFlagSet(cbs::FEntity::STATIC));
  if (!(m_SpawnFlags & FSpawnContext::INIT_GAME_OBJECT) || m_Object == nullptr) return;
  if (CGSObject* engine = m_Object->ToCGSObject()) engine->CallOnPostCreate();
}

void CoIGSObjectProxy::SyncControlObjectFlag(bool entityStatic) {
  CGSObject* engine = m_Object != nullptr ? m_Object->ToCGSObject() : nullptr;
  if (engine == nullptr || !engine->FromEngineClass(kControlObjectEngineClass)) return;
  auto* control = static_cast<CControlObject*>(engine);
  const bool dynamic = (control->GetFlags() & kCOFlagDynamic) != 0;
  if (entityStatic && dynamic) control->ClearFlag(kCOFlagDynamic);
  if (!entityStatic && !dynamic) control->SetFlag(kCOFlagDynamic);
}

void CoIGSObjectProxy::OnEntityFlagsChanged(const cbs::FEntity::TYPE& old, const cbs::FEntity::TYPE& now) {
  if (m_Object == nullptr || ((old ^ now) & cbs::FEntity::STATIC) == 0) return;
  SyncControlObjectFlag((now & cbs::FEntity::STATIC) != 0);
}

// --- Section: activation

void CoIGSObjectProxy::ActivateIGSObject() {
  if (m_Object == nullptr) return;
  ProxyDepthScope depth(m_ActivationDepth);
  const bool activeOnModule = (m_Object->GetGSOFlags() & kGSOActiveOnModule) != 0;
  if (m_SpawnFlags & FSpawnContext::CREATED_ON_LOAD) {
    if (activeOnModule)
      m_Object->OnActivateOnModule();
    else
      m_Object->ActivateOnModuleInternal();
  } else if (!activeOnModule) {
    m_Object->ActivateOnModuleInternal();
  }
}

void CoIGSObjectProxy::DeactivateIGSObject() {
  if (m_Object == nullptr) return;
  ProxyDepthScope depth(m_ActivationDepth);
  if (m_Object->GetGSOFlags() & kGSOActiveOnModule) m_Object->DeactivateOnModuleInternal();
}

void CoIGSObjectProxy::OnActivate(cbs::contracts::ApiComponentOnActivate) {
  if (IsEditor()) return;
  ActivateIGSObject();
}

void CoIGSObjectProxy::OnDeactivate(cbs::contracts::ApiComponentOnDeactivate) {
  if (IsEditor()) return;
  const cbs::CEntity* entity = GetEntity();
  if (entity != nullptr && entity->IsDestroyingOrDestroyed()) return;
  DeactivateIGSObject();
}

void CoIGSObjectProxy::OnActivateGSObject() {
  cbs::CEntity* entity = GetEntity();
  if (entity != nullptr && entity->IsAutomaticWrapper()) {
    if (m_ControlEntityActivity)
      entity->Activate();
    else
      Activate();
    return;
  }
  if (m_ActivationDepth == 0) PropagateLegacyActivate();
}

void CoIGSObjectProxy::OnDeactivateGSObject() {
  cbs::CEntity* entity = GetEntity();
  if (entity != nullptr && entity->IsAutomaticWrapper()) {
    if (!m_ControlEntityActivity)
      Deactivate();
    else if (entity->IsActive())
      entity->Deactivate();
    else if (IsActive())
      Deactivate();
    else
      DeactivateIGSObject();
    return;
  }
  if (m_ActivationDepth == 0) PropagateLegacyDeactivate();
}

void CoIGSObjectProxy::PropagateLegacyActivate() {
  cbs::CEntity* entity = GetEntity();
  if (entity == nullptr) return;
  for (unsigned i = 0; i < entity->GetComponentCount(); ++i) {
    auto* component = dynamic_cast<cbs::CComponent*>(entity->GetComponentAt(i));
    if (component == nullptr) continue;
    // Setting the bit activates a component it makes fully active, and runs a created
    // component's pending activation.
    component->SetFlags(cbs::FComponent::LEGACY_ACTIVE, component->IsCreated());
  }
}

void CoIGSObjectProxy::PropagateLegacyDeactivate() {
  cbs::CEntity* entity = GetEntity();
  if (entity == nullptr) return;
  for (unsigned i = 0; i < entity->GetComponentCount(); ++i) {
    auto* component = dynamic_cast<cbs::CComponent*>(entity->GetComponentAt(i));
    if (component == nullptr) continue;
    // Clearing the bit deactivates a component that was fully active.
    component->ClearFlags(cbs::FComponent::LEGACY_ACTIVE, component->IsCreated());
  }
}

void CoIGSObjectProxy::AddGSObjectToGrid() {
  CGSObject* engine = m_Object != nullptr ? m_Object->ToCGSObject() : nullptr;
  const cbs::CEntity* entity = GetEntity();
  auto* level = entity != nullptr ? dynamic_cast<CLevel*>(entity->GetLevel()) : nullptr;
  if (engine == nullptr || level == nullptr) return;
  if (engine->FromEngineClass(kControlObjectEngineClass))
    level->GetObjectGrid().InsertObject(static_cast<CControlObject*>(engine));
  else
    level->AddGameObject(engine, true);
}

// --- Section: replication hooks

// The replication side calls these on every component; a proxy whose class made no game
// object has nobody to tell.
void CoIGSObjectProxy::OnReplicationStart() {
  if (m_Object != nullptr) m_Object->OnReplicateStart();
}
void CoIGSObjectProxy::OnReplicationStop() {
  if (m_Object != nullptr) m_Object->OnReplicateStop();
}
void CoIGSObjectProxy::OnReplicationOwnerChanged(bool owner) {
  if (m_Object != nullptr) m_Object->OnReplicateOwnerChanged(owner);
}
void CoIGSObjectProxy::OnReplicationPrepare(Replication::EFeature feature) {
  if (m_Object != nullptr) m_Object->OnReplicationPrepare(feature);
}
void CoIGSObjectProxy::OnParallelReplicationPrepare() {
  if (m_Object != nullptr) m_Object->OnParallelReplicatePrepare();
}
void CoIGSObjectProxy::OnReplicationResolve(Replication::EFeature feature) {
  if (m_Object != nullptr) m_Object->OnReplicationResolve(feature);
}
void CoIGSObjectProxy::OnReplicationPostResolve() {
  if (m_Object != nullptr) m_Object->OnReplicatePostResolve();
}
void CoIGSObjectProxy::OnParallelReplicationPostResolve() {
  if (m_Object != nullptr) m_Object->OnParallelReplicatePostResolve();
}
