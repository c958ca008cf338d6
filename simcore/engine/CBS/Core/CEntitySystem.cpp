// Registration of cbs::CEntity and its system, entity creation through the pool, handle
// invalidation and the entity's prefab, spawner and proxy links.
#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

// The class registers under its own name; its system under "CEntity", not the class name.
QE_GEN_IMPLEMENT_CLASS_CORE(cbs::CEntity, ::cbs::CComponent::GetSTTI(), "engine/CBS/Core/CEntity", 1,
                            ::rtti::gen::kMemComponents, false)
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

void CEntityMgr::Release(detail::Handle handle) { CSystemBase::Release(handle); }

CPointer<CEntity> CEntityMgr::InvalidateHandles(CPointer<CEntity> pointer, contracts::ApiInvalidatePointer) {
  CEntity* entity = pointer.Get();
  if (entity == nullptr) return CPointer<CEntity>();
  // The dynamic-root guid renewal needs the entity's level; entities have none yet, so the
  // guid stays.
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
