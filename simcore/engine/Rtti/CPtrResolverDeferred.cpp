#include "simcore/engine/Rtti/CPtrResolverDeferred.h"

#include <new>

#include "platform/basekit/compat/Types.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

CPtrResolverDeferred::~CPtrResolverDeferred() = default;

SFieldPtrInfo& CPtrResolverDeferred::AddRequest(CRTTIObject* owner, CRTTIField const* field) {
  kvl::list_link* link = m_Pending.emplace_back(owner, field);
  m_PendingByObject.insert(kvl::pair<CRTTIObject const*, kvl::list_link*>{owner, link});
  return kvl::list<SFieldPtrInfo>::value_of(link);
}

void CPtrResolverDeferred::ResolvePtr(CRTTIObject* owner, CRTTIField const* field, long long id) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  SFieldPtrInfo* request = nullptr;
  for (auto it = m_PendingByObject.lower_bound(owner);
       it != m_PendingByObject.end() && it->first == owner; ++it) {
    SFieldPtrInfo& candidate = kvl::list<SFieldPtrInfo>::value_of(it->second);
    if (candidate.m_Field == field) {
      request = &candidate;
      break;
    }
  }
  if (request == nullptr) request = &AddRequest(owner, field);
  request->m_Ids.push_back(id);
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
  m_PendingByObject.clear();
  m_Pending.clear();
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

void CPtrResolverDeferred::ResolvePtrs(kvl::list<SFieldPtrInfo> const& pending, cbs::WorldIndex,
                                       SLookups const& lookups, void* context) {
  for (const SFieldPtrInfo& request : pending) {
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
