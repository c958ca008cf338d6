// The resolve overloads over game-object lists: script ids are searched in the list, base
// object ids are component handles of the process-wide pool.
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabResolveContext.h"
#include "simcore/engine/Game/IFactory.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Levels/CLevel.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"

namespace rtti::detail {

cbs::CBaseObject* FindPooledBaseObject(unsigned long long id) {
  return cbs::GetComponentsPool().GetComponentImpl(static_cast<cbs::detail::Handle>(id));
}

}  // namespace rtti::detail

namespace {

cbs::CBaseObject* ResolverPooledObject(cbs::WorldIndex, unsigned long long id, void*) {
  return rtti::detail::FindPooledBaseObject(id);
}

template <class Range>
IGSObject* ResolverFindEngineObject(int id, void* context) {
  for (CGSObject* object : *static_cast<const Range*>(context))
    if (object != nullptr && object->GetID() == id) return object->ToIGSObject();
  return nullptr;
}

IGSObject* ResolverFindScriptObject(int id, void* context) {
  for (IGSObject* object : *static_cast<const kvl::list<IGSObject*>*>(context))
    if (object != nullptr && object->GetID() == id) return object;
  return nullptr;
}

IGSObject* ResolverFindLevelObject(int id, void* context) {
  if (g_pIFactory == nullptr) return nullptr;
  return g_pIFactory->FindObjectByID(dynamic_cast<CLevel*>(static_cast<ILevel*>(context)), id);
}

cbs::CBaseObject* ResolverPrefabObject(cbs::WorldIndex, unsigned long long id, void* context) {
  return static_cast<const cbs::PrefabResolveContext*>(context)->FindObjectByPcid(
      static_cast<cbs::pcid_t>(static_cast<std::uint32_t>(id)));
}

cbs::CEntity* ResolverPrefabEntity(cbs::WorldIndex, unsigned long long id, void* context) {
  cbs::CComponentBase* object =
      static_cast<const cbs::PrefabResolveContext*>(context)->FindObjectByPcid(
          static_cast<cbs::pcid_t>(static_cast<std::uint32_t>(id)));
  return object != nullptr ? object->CastToEntity() : nullptr;
}

}  // namespace

void CPtrResolverDeferred::ResolvePtrs(cbs::PrefabResolveContext& context) {
  const cbs::CEntity* entity = context.GetEntity();
  ResolvePtrs(entity != nullptr ? entity->GetWorld() : cbs::WorldIndex{0}, nullptr, nullptr,
              &ResolverPrefabObject, &ResolverPrefabEntity, &context);
}

void CPtrResolverDeferred::ResolvePtrs(CObjectsArray const& objects, cbs::WorldIndex world) {
  ResolvePtrs(world, &ResolverFindEngineObject<CObjectsArray>, nullptr, &ResolverPooledObject,
              nullptr, const_cast<CObjectsArray*>(&objects));
}

void CPtrResolverDeferred::ResolvePtrs(kvl::list<CGSObject*> const& objects,
                                       cbs::WorldIndex world) {
  ResolvePtrs(world, &ResolverFindEngineObject<kvl::list<CGSObject*>>, nullptr,
              &ResolverPooledObject, nullptr, const_cast<kvl::list<CGSObject*>*>(&objects));
}

void CPtrResolverDeferred::ResolvePtrs(kvl::list<IGSObject*> const& objects,
                                       cbs::WorldIndex world) {
  ResolvePtrs(world, &ResolverFindScriptObject, nullptr, &ResolverPooledObject, nullptr,
              const_cast<kvl::list<IGSObject*>*>(&objects));
}

void CPtrResolverDeferred::ResolvePtrs(ILevel* level) {
  if (level == nullptr) {
    SC_LOG_ERROR("CPtrResolverDeferred: resolve over a null level; {} requests dropped", GetPendingCount());
    ResolvePtrs(cbs::WorldIndex{-1}, nullptr, nullptr, nullptr, nullptr, nullptr);
    return;
  }
  ResolvePtrs(level->GetWorldIndex(), &ResolverFindLevelObject, nullptr, &ResolverPooledObject, nullptr, level);
}
