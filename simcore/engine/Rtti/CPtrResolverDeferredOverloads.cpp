// The resolve overloads over game-object lists: script ids are searched in the list, base
// object ids are component handles of the process-wide pool.
#include <cstdint>
#include <vector>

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

// The script ids of a list, hashed on the first lookup of a resolve: searching the list for
// every id made a large load quadratic. The first object of an id wins, as in a search.
class ResolverScriptIdTable {
 public:
  template <class Range, class ToScript>
  void Build(const Range& objects, ToScript toScript) {
    std::size_t count = 0;
    for (const auto* object : objects) count += object != nullptr ? 1 : 0;
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    m_Slots.assign(size, SSlot{0, nullptr, false});
    for (auto* object : objects) {
      if (object == nullptr) continue;
      SSlot& slot = FindSlot(object->GetID());
      if (!slot.used) slot = SSlot{object->GetID(), toScript(object), true};
    }
    m_Built = true;
  }
  bool IsBuilt() const { return m_Built; }
  IGSObject* Find(int id) { return FindSlot(id).object; }

 private:
  struct SSlot {
    int id;
    IGSObject* object;
    bool used;
  };
  SSlot& FindSlot(int id) {
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> 32);
    for (i &= mask;; i = (i + 1) & mask)
      if (!m_Slots[i].used || m_Slots[i].id == id) return m_Slots[i];
  }
  std::vector<SSlot> m_Slots;
  bool m_Built = false;
};

template <class Range>
struct ResolverListContext {
  const Range& objects;
  ResolverScriptIdTable table;
};

template <class Range>
IGSObject* ResolverFindEngineObject(int id, void* context) {
  auto& list = *static_cast<ResolverListContext<Range>*>(context);
  if (!list.table.IsBuilt())
    list.table.Build(list.objects, [](CGSObject* object) { return object->ToIGSObject(); });
  return list.table.Find(id);
}

IGSObject* ResolverFindScriptObject(int id, void* context) {
  auto& list = *static_cast<ResolverListContext<kvl::list<IGSObject*>>*>(context);
  if (!list.table.IsBuilt()) list.table.Build(list.objects, [](IGSObject* object) { return object; });
  return list.table.Find(id);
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
  ResolverListContext<CObjectsArray> list{objects, {}};
  ResolvePtrs(world, &ResolverFindEngineObject<CObjectsArray>, nullptr, &ResolverPooledObject,
              nullptr, &list);
}

void CPtrResolverDeferred::ResolvePtrs(kvl::list<CGSObject*> const& objects,
                                       cbs::WorldIndex world) {
  ResolverListContext<kvl::list<CGSObject*>> list{objects, {}};
  ResolvePtrs(world, &ResolverFindEngineObject<kvl::list<CGSObject*>>, nullptr,
              &ResolverPooledObject, nullptr, &list);
}

void CPtrResolverDeferred::ResolvePtrs(kvl::list<IGSObject*> const& objects,
                                       cbs::WorldIndex world) {
  ResolverListContext<kvl::list<IGSObject*>> list{objects, {}};
  ResolvePtrs(world, &ResolverFindScriptObject, nullptr, &ResolverPooledObject, nullptr, &list);
}

void CPtrResolverDeferred::ResolvePtrs(ILevel* level) {
  if (level == nullptr) {
    SC_LOG_ERROR("CPtrResolverDeferred: resolve over a null level; {} requests dropped", GetPendingCount());
    ResolvePtrs(cbs::WorldIndex{-1}, nullptr, nullptr, nullptr, nullptr, nullptr);
    return;
  }
  ResolvePtrs(level->GetWorldIndex(), &ResolverFindLevelObject, nullptr, &ResolverPooledObject, nullptr, level);
}
