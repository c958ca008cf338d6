#include "simcore/engine/Rtti/CPtrResolverDeferred.h"

#include <algorithm>
#include <new>

#include "platform/basekit/compat/Types.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

CPtrResolverDeferred::~CPtrResolverDeferred() = default;

namespace {

std::size_t ResolverSlotHash(CRTTIObject const* owner, CRTTIField const* field) {
  std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner)) *
                        0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(field)) *
                        0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

CPtrResolverDeferred::SPendingSlot& CPtrResolverDeferred::FindSlot(CRTTIObject const* owner,
                                                                   CRTTIField const* field) {
  const std::size_t mask = m_PendingIndex.size() - 1;
  for (std::size_t i = ResolverSlotHash(owner, field) & mask;; i = (i + 1) & mask) {
    SPendingSlot& slot = m_PendingIndex[i];
    if (slot.m_Request == 0 || (slot.m_Owner == owner && slot.m_Field == field)) return slot;
  }
}

// Keeps the index at most half full so probes stay short and always reach a free slot.
void CPtrResolverDeferred::GrowIndex() {
  std::vector<SPendingSlot> old(std::max<std::size_t>(64, m_PendingIndex.size() * 2),
                                SPendingSlot{nullptr, nullptr, 0});
  old.swap(m_PendingIndex);
  for (const SPendingSlot& slot : old)
    if (slot.m_Request != 0) FindSlot(slot.m_Owner, slot.m_Field) = slot;
}

SFieldPtrInfo& CPtrResolverDeferred::AddRequest(CRTTIObject* owner, CRTTIField const* field) {
  if ((m_Pending.size() + 1) * 2 > m_PendingIndex.size()) GrowIndex();
  m_Pending.emplace_back(owner, field);
  // A later single id joins the first request of its object and field, as it always did.
  SPendingSlot& slot = FindSlot(owner, field);
  if (slot.m_Request == 0)
    slot = SPendingSlot{owner, field, static_cast<std::uint32_t>(m_Pending.size())};
  return m_Pending.back();
}

void CPtrResolverDeferred::ResolvePtr(CRTTIObject* owner, CRTTIField const* field, long long id) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if ((m_Pending.size() + 1) * 2 > m_PendingIndex.size()) GrowIndex();
  SPendingSlot& slot = FindSlot(owner, field);
  if (slot.m_Request == 0) {
    m_Pending.emplace_back(owner, field);
    slot = SPendingSlot{owner, field, static_cast<std::uint32_t>(m_Pending.size())};
  }
  m_Pending[slot.m_Request - 1].m_Ids.push_back(id);
}

void CPtrResolverDeferred::ResolvePtrs(CRTTIObject* owner, CRTTIField const* field,
                                       IdVector const& ids) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  AddRequest(owner, field).m_Ids = ids;
}

CRTTIObject* CPtrResolverDeferred::CreateObject(kvl::string_base<char> const& className,
                                                long long id) {
  CRTTIManager* manager = GetRTTIManager();
  if (manager == nullptr) return nullptr;
  const CRTTI* cls =
      manager->FindClass(className.c_str(), CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true);
  if (cls == nullptr) return nullptr;
  CRTTIObject* object = cls->CreateInstance();
  if (object == nullptr) return nullptr;
  m_CreatedObjects[id] = object;
  return object;
}

void CPtrResolverDeferred::DeleteCreatedObjects() {
  // The map iterates in ascending id order.
  for (auto& entry : m_CreatedObjects) delete entry.second;
  m_CreatedObjects.clear();
}

void CPtrResolverDeferred::ClearPending() {
  m_Pending.clear();
  std::fill(m_PendingIndex.begin(), m_PendingIndex.end(), SPendingSlot{nullptr, nullptr, 0});
}

void CPtrResolverDeferred::ResolvePtrs(cbs::WorldIndex world, ScriptObjectLookup scriptLookup,
                                       RttiObjectLookup rttiLookup, BaseObjectLookup baseLookup,
                                       EntityLookup entityLookup, void* context) {
  ResolvePtrs(m_Pending, world, SLookups{scriptLookup, rttiLookup, baseLookup, entityLookup},
              context);
  ClearPending();
}

namespace {

// A script-object id is the low 32 bits of the stored id; all bits set there means none.
IGSObject* ResolverLookupScriptObject(CPtrResolverDeferred::ScriptObjectLookup lookup, long long id,
                              void* context) {
  const int scriptId =
      static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned long long>(id)));
  if (scriptId == -1) return nullptr;
  return lookup(scriptId, context);
}

}  // namespace

void CPtrResolverDeferred::ResolvePtrs(std::vector<SFieldPtrInfo> const& pending, cbs::WorldIndex,
                                       SLookups const& lookups, void* context) {
  // By position, re-reading the size, so a request a setter adds is resolved too.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const SFieldPtrInfo& request = pending[i];
    const CRTTIField* field = request.m_Field;
    const ERTTIType type = field != nullptr ? field->GetType() : RTTI_TYPE_VOID;
    if (request.m_Callback != nullptr || type == RTTI_TYPE_PTRLIST || type == RTTI_TYPE_PTRVECTOR) {
      if (lookups.script == nullptr) continue;
      SFieldPtrInfo::ObjectVector objects;
      for (long long id : request.m_Ids)
        objects.push_back(ResolverLookupScriptObject(lookups.script, id, context));
      if (request.m_Callback != nullptr)
        request.m_Callback(objects, request.m_CallbackData);
      else
        static_cast<const CRTTIFieldPtrContainer*>(field)->Set(request.m_Owner, objects);
      continue;
    }
    if (field == nullptr || request.m_Ids.empty()) continue;
    const long long first = request.m_Ids[0];
    switch (type) {
      case RTTI_TYPE_PTR:
        if (lookups.script != nullptr)
          static_cast<const CRTTIFieldPtr*>(field)->Set(
              request.m_Owner, ResolverLookupScriptObject(lookups.script, first, context));
        break;
      case RTTI_TYPE_RAWPTR:
      case RTTI_TYPE_RAWPTR_SELECTOR:
        if (lookups.rtti != nullptr)
          static_cast<const CRTTIFieldRawPtr*>(field)->Set(request.m_Owner,
                                                           lookups.rtti(first, context));
        break;
      case RTTI_TYPE_RAWPTRLIST:
      case RTTI_TYPE_RAWPTRVECTOR:
        if (lookups.rtti != nullptr) {
          CRTTIFieldRawPtrContainer::List found;
          for (long long id : request.m_Ids) {
            if (CRTTIObject* object = lookups.rtti(id, context)) found.push_back(object);
          }
          static_cast<const CRTTIFieldRawPtrContainer*>(field)->Set(request.m_Owner, found);
        }
        break;
      default:
        // Component and entity pointer fields are set by their own families once those
        // exist; until then their requests are skipped like any unknown kind.
        break;
    }
  }
}

CPtrResolverDeferred* CreatePtrResolverDeferred() {
  return new (std::nothrow) CPtrResolverDeferred();
}
