// Registration of cbs::CEntity and its system, entity creation through the pool, handle
// invalidation and the entity's prefab, spawner and proxy links.
#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/EntityTools.h"
#include "simcore/engine/Levels/CEntityReleaseListeners.h"
#include "simcore/engine/Levels/ILevel.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

// The class registers under its own name; its system under "CEntity", not the class name.
// Written out rather than through QE_GEN_IMPLEMENT_CLASS_CORE: an entity made from a prefab
// answers GetRTTI with the prefab, so every class query on it sees the prefab's fields.
CRTTI* cbs::CEntity::__INTERNAL_crtti_factory() {
  static ::rtti::gen::GeneratedDescriptor s_Descriptor("cbs::CEntity", CLASS_ID_AUTO, &cbs::CEntity::RegisterSTTI,
                                                      ::cbs::CComponent::GetSTTI(), nullptr, nullptr, false, false, false,
                                                      static_cast<int>(sizeof(cbs::CEntity)), ::rtti::gen::kMemComponents,
                                                      true, nullptr);
  return &s_Descriptor;
}
::rtti::Type& cbs::CEntity::__INTERNAL_type_factory() {
  static const ::rtti::RttiFunctionFactory s_Factory(&cbs::CEntity::__INTERNAL_crtti_factory);
  static ::rtti::Type s_Type("cbs::CEntity", s_Factory, "engine/CBS/Core/CEntity", 1);
  return s_Type;
}
bool cbs::CEntity::__INTERNAL_crtti_fields_initialized_function() {
  return cbs::CEntity::__INTERNAL_type_factory().m_pInfo->Initialize();
}
bool cbs::CEntity::__INTERNAL_crtti_fields_initialized_field =
    cbs::CEntity::__INTERNAL_crtti_fields_initialized_function();
::rtti::Type& cbs::CEntity::m_RTTI = cbs::CEntity::__INTERNAL_type_factory();
CRTTI* cbs::CEntity::GetSTTI() { return cbs::CEntity::__INTERNAL_type_factory().m_pInfo; }
::rtti::Type& cbs::CEntity::typeinfo() { return cbs::CEntity::__INTERNAL_type_factory(); }
CRTTI* cbs::CEntity::GetRTTI() const {
  return m_Prefab != nullptr ? static_cast<CRTTI*>(m_Prefab) : cbs::CEntity::m_RTTI.m_pInfo;
}
CRTTI* cbs::CEntity::GetEngineRTTI() const { return GetRTTI(); }
const CRTTIObject* cbs::CEntity::GetDefaultObject() { return nullptr; }
::cbs::CallMethod cbs::CEntity::s_MethodsToCall[::cbs::Call::kCount] = {};
::cbs::CSystemBase* cbs::CEntity::__INTERNAL_system_creator() {
  return ::rtti::gen::CreateSystem<cbs::CEntity::ThisSystem>();
}
cbs::CEntity::ThisSystem& cbs::CEntity::GetSystemInstance() {
  static const ::rtti::gen::SystemBinding<cbs::CEntity::ThisSystem> s_Binding(&cbs::CEntity::__INTERNAL_system_creator,
                                                                             "CEntity");
  return s_Binding.Get();
}
cbs::CEntity::ThisSystem& cbs::CEntity::s_System = cbs::CEntity::GetSystemInstance();
::cbs::CSystemBase& cbs::CEntity::GetSystem() const { return cbs::CEntity::s_System; }
cbs::CEntity::ThisWorldData* cbs::CEntity::GetWorldDataInstance() const {
  return cbs::CEntity::s_System.GetWorldData(GetWorld());
}
cbs::CEntity::ThisWorldData* cbs::CEntity::GetWorldDataInstance(::cbs::WorldIndex world) {
  return cbs::CEntity::GetSystemInstance().GetWorldData(world);
}
cbs::CEntity* cbs::CEntity::Create(::cbs::WorldIndex world) { return cbs::CEntity::GetSystemInstance().Create(world); }
::cbs::CallMethod& cbs::CEntity::GetMethodToCallImpl(::cbs::Call::TYPE type) {
  SC_ASSERT(type >= 0 && type < ::cbs::Call::kCount);
  return cbs::CEntity::s_MethodsToCall[type];
}
QE_GEN_IMPLEMENT_FORCE_USAGE(cbs::CEntity)

// Actors: an abstract system, registered as "CActor".
QE_GEN_IMPLEMENT_CLASS_CORE(cbs::CActor, ::cbs::CEntity::GetSTTI(), "engine/CBS/Core/CActor", 1,
                            ::rtti::gen::kMemComponents, false)
::cbs::CallMethod cbs::CActor::s_MethodsToCall[::cbs::Call::kCount] = {};
::cbs::CSystemBase* cbs::CActor::__INTERNAL_system_creator() {
  return ::rtti::gen::CreateSystem<cbs::CActor::ThisSystem>();
}
cbs::CActor::ThisSystem& cbs::CActor::GetSystemInstance() {
  static const ::rtti::gen::SystemBinding<cbs::CActor::ThisSystem> s_Binding(&cbs::CActor::__INTERNAL_system_creator,
                                                                            "CActor");
  return s_Binding.Get();
}
cbs::CActor::ThisSystem& cbs::CActor::s_System = cbs::CActor::GetSystemInstance();
::cbs::CSystemBase& cbs::CActor::GetSystem() const { return cbs::CActor::s_System; }
cbs::CActor::ThisWorldData* cbs::CActor::GetWorldDataInstance() const {
  return cbs::CActor::s_System.GetWorldData(GetWorld());
}
cbs::CActor::ThisWorldData* cbs::CActor::GetWorldDataInstance(::cbs::WorldIndex world) {
  return cbs::CActor::GetSystemInstance().GetWorldData(world);
}
cbs::CActor* cbs::CActor::Create(::cbs::WorldIndex world) {
  return ::rtti::gen::CreateTyped<cbs::CActor>(cbs::CActor::GetSystemInstance(), world);
}
::cbs::CallMethod& cbs::CActor::GetMethodToCallImpl(::cbs::Call::TYPE type) {
  SC_ASSERT(type >= 0 && type < ::cbs::Call::kCount);
  return cbs::CActor::s_MethodsToCall[type];
}
QE_GEN_IMPLEMENT_FORCE_USAGE(cbs::CActor)
void cbs::CActor::RegisterSTTI(CRTTI*) {}

namespace cbs {

void CEntityMgr::Release(detail::Handle handle) {
  ComponentsPool& pool = GetComponentsPool();
  // Only a handle of this system can name an entity; any other goes the base way.
  CComponentBase* object =
      detail::HandleSystem(handle) == GetSystemId() ? pool.GetComponentImpl(handle) : nullptr;
  auto* entity = static_cast<CEntity*>(object);
  if (entity == nullptr) {
    CSystemBase::Release(handle);
    return;
  }
  CEntityReleaseListeners* listeners =
      entity->GetLevel() != nullptr ? entity->GetLevel()->GetEntityReleaseListeners() : nullptr;
  if (listeners != nullptr) {
    listeners->Notify(CPointer<CEntity>(handle));
    // A listener may have released the entity already: the base release looks it up again.
    CSystemBase::Release(handle);
    return;
  }
  // The base release of an entity just found live, without a second lookup.
  entity->OnRelease();
  if (entity->GetHandle() == handle) pool.ReleaseLiveObjects(&object, &handle, 1);
}

CPointer<CEntity> CEntityMgr::InvalidateHandles(CPointer<CEntity> pointer, contracts::ApiInvalidatePointer) {
  CEntity* entity = pointer.Get();
  if (entity == nullptr) return CPointer<CEntity>();
  // A dynamic entity gets a fresh guid from its level's dynamic-entity counter, so the
  // renewed entity is never confused with what the old guid named (on peers or in storage).
  // Entities outside the dynamic root keep theirs: those guids name spawn places.
  ILevel* level = entity->GetLevel();
  const std::uint64_t oldGuid = entity->GetGuid();
  if (level != nullptr && oldGuid != CEntity::kNoGuid && IsInDynamicRoot(pointer, true) &&
      CEntityMgr::FindByGuid(oldGuid) != nullptr) {
    const std::uint64_t root = level->CalcRootEntityGuid(EEntityRootType::DYNAMIC_ROOT);
    const auto number = static_cast<std::uint32_t>(level->NextDynamicEntityNumber());
    entity->SetGuid(CEntity::CalcGuidNoForced(root, static_cast<pcid_t>(number)), true);
  }
  CEntity* parent = entity->GetEntity();
  if (parent != nullptr) parent->RemoveComponent(entity, true);
  const detail::Handle renewed = GetComponentsPool().Invalidate(pointer.GetHandle());
  // Appending restores the parent link and tells the entity (OnEntityChanged).
  if (parent != nullptr) parent->AddComponent(entity, true);
  return CPointer<CEntity>(renewed);
}

bool CEntity::IsDefaultPlaceholder() const { return m_Prefab == nullptr || m_Prefab->IsDefaultPlaceholder(); }


}  // namespace cbs

// The entity class declares no reflected fields of its own yet.
void cbs::CEntity::RegisterSTTI(CRTTI*) {}
