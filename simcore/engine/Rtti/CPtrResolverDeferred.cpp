#include "simcore/engine/Rtti/CPtrResolverDeferred.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <thread>

#include "platform/basekit/compat/Types.h"

#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtrContainer.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

CPtrResolverDeferred::~CPtrResolverDeferred() = default;

void CPtrResolverDeferred::CSpinLock::WaitUntilFree() const {
  while (m_Held.load(std::memory_order_relaxed)) std::this_thread::yield();
}

namespace {

std::size_t ResolverSlotHash(CRTTIObject const* owner, CRTTIField const* field) {
  std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner)) *
                        0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(field)) *
                        0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The owner filter keeps one bit per 8 bytes of each 4 KiB page that holds an owner.
constexpr unsigned kOwnerPageShift = 12;
constexpr std::size_t kOwnerWordsPerPage = (std::size_t{1} << kOwnerPageShift) / 8 / 64;

std::size_t ResolverPageHash(std::uintptr_t page) {
  const std::uint64_t h = static_cast<std::uint64_t>(page) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h ^ (h >> 31));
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

void CPtrResolverDeferred::BuildIndex() {
  std::size_t size = std::max<std::size_t>(64, m_PendingIndex.size());
  while (size < (m_RequestCount + 1) * 2) size *= 2;
  m_PendingIndex.assign(size, SPendingSlot{nullptr, nullptr, 0});
  for (std::size_t i = 0; i < m_RequestCount; ++i) {
    const SRequest& request = Request(i);
    SPendingSlot& slot = FindSlot(request.m_Owner, request.m_Field);
    if (slot.m_Request == 0)
      slot = SPendingSlot{request.m_Owner, request.m_Field, static_cast<std::uint32_t>(i + 1)};
  }
  m_Indexed = true;
}

void CPtrResolverDeferred::GrowOwnerPages() {
  std::vector<SOwnerPage> old(std::max<std::size_t>(256, m_OwnerPages.size() * 2), SOwnerPage{0, 0});
  old.swap(m_OwnerPages);
  const std::size_t mask = m_OwnerPages.size() - 1;
  for (const SOwnerPage& page : old) {
    if (page.m_Words == 0) continue;
    std::size_t i = ResolverPageHash(page.m_Page) & mask;
    while (m_OwnerPages[i].m_Words != 0) i = (i + 1) & mask;
    m_OwnerPages[i] = page;
  }
}

bool CPtrResolverDeferred::MarkOwner(CRTTIObject const* owner) {
  const auto at = reinterpret_cast<std::uintptr_t>(owner);
  const std::uintptr_t page = at >> kOwnerPageShift;
  if (m_LastOwnerWords == 0 || page != m_LastOwnerPage) {
    if ((m_OwnerPageCount + 1) * 2 > m_OwnerPages.size()) GrowOwnerPages();
    const std::size_t mask = m_OwnerPages.size() - 1;
    std::size_t i = ResolverPageHash(page) & mask;
    while (m_OwnerPages[i].m_Words != 0 && m_OwnerPages[i].m_Page != page) i = (i + 1) & mask;
    SOwnerPage& slot = m_OwnerPages[i];
    if (slot.m_Words == 0) {
      m_OwnerBits.resize(m_OwnerBits.size() + kOwnerWordsPerPage, 0);
      slot = SOwnerPage{page, static_cast<std::uint32_t>(m_OwnerBits.size() / kOwnerWordsPerPage)};
      ++m_OwnerPageCount;
    }
    m_LastOwnerPage = page;
    m_LastOwnerWords = (slot.m_Words - 1) * kOwnerWordsPerPage + 1;
  }
  const std::size_t bit = (at >> 3) & ((std::size_t{1} << (kOwnerPageShift - 3)) - 1);
  std::uint64_t& word = m_OwnerBits[m_LastOwnerWords - 1 + bit / 64];
  const std::uint64_t flag = std::uint64_t{1} << (bit % 64);
  const bool marked = (word & flag) != 0;
  word |= flag;
  return marked;
}

std::uint32_t CPtrResolverDeferred::FindFirstRequest(CRTTIObject const* owner, CRTTIField const* field) {
  // Longest tail of one owner searched before the index pays off.
  constexpr std::size_t kTailSearch = 16;
  const bool seen = MarkOwner(owner);
  if (!m_Indexed) {
    // Until the index exists every owner's requests form one run.
    if (!seen) return 0;
    if (m_RequestCount != 0 && Request(m_RequestCount - 1).m_Owner == owner) {
      std::uint32_t first = 0;
      std::size_t i = m_RequestCount;
      for (; i > 0 && m_RequestCount - i < kTailSearch && Request(i - 1).m_Owner == owner; --i)
        if (Request(i - 1).m_Field == field) first = static_cast<std::uint32_t>(i);
      if (i == 0 || Request(i - 1).m_Owner != owner) return first;
    }
    BuildIndex();
  }
  return FindSlot(owner, field).m_Request;
}

std::uint32_t CPtrResolverDeferred::AppendRequest(CRTTIObject* owner, CRTTIField const* field,
                                                 bool first) {
  if (m_Indexed && (m_RequestCount + 1) * 2 > m_PendingIndex.size()) GrowIndex();
  if ((m_RequestCount >> kRequestBlockShift) == m_RequestBlocks.size())
    m_RequestBlocks.emplace_back(new SRequest[kRequestBlockMask + 1]);
  Request(m_RequestCount) = SRequest{owner, field, 0, 0, kNoId, kNoId};
  const auto position = static_cast<std::uint32_t>(++m_RequestCount);
  if (m_Indexed && first) FindSlot(owner, field) = SPendingSlot{owner, field, position};
  return position;
}

void CPtrResolverDeferred::AppendId(SRequest& request, long long id) {
  if (request.m_IdCount++ == 0) {
    request.m_FirstId = id;
    return;
  }
  const auto at = static_cast<std::uint32_t>(m_Ids.size());
  m_Ids.push_back(SIdLink{id, kNoId});
  if (request.m_MoreLast == kNoId)
    request.m_MoreFirst = at;
  else
    m_Ids[request.m_MoreLast].m_Next = at;
  request.m_MoreLast = at;
}

void CPtrResolverDeferred::ResolvePtr(CRTTIObject* owner, CRTTIField const* field, long long id) {
  std::lock_guard<CSpinLock> lock(m_Lock);
  // A later single id joins the first request of its object and field, as it always did.
  std::uint32_t first = FindFirstRequest(owner, field);
  if (first == 0) first = AppendRequest(owner, field, true);
  AppendId(Request(first - 1), id);
}

void CPtrResolverDeferred::ResolvePtrs(CRTTIObject* owner, CRTTIField const* field,
                                       IdVector const& ids) {
  std::lock_guard<CSpinLock> lock(m_Lock);
  const bool first = FindFirstRequest(owner, field) == 0;
  SRequest& request = Request(AppendRequest(owner, field, first) - 1);
  m_Ids.reserve(m_Ids.size() + ids.size());
  for (long long id : ids) AppendId(request, id);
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
  m_RequestCount = 0;
  m_Ids.clear();
  std::fill(m_OwnerPages.begin(), m_OwnerPages.end(), SOwnerPage{0, 0});
  m_OwnerBits.clear();
  m_OwnerPageCount = 0;
  m_LastOwnerWords = 0;
  if (m_Indexed) std::fill(m_PendingIndex.begin(), m_PendingIndex.end(), SPendingSlot{nullptr, nullptr, 0});
  m_Indexed = false;
}

void CPtrResolverDeferred::ResolvePtrs(cbs::WorldIndex world, ScriptObjectLookup scriptLookup,
                                       RttiObjectLookup rttiLookup, BaseObjectLookup baseLookup,
                                       EntityLookup entityLookup, void* context) {
  ResolvePending(world, SLookups{scriptLookup, rttiLookup, baseLookup, entityLookup}, context);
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

void CPtrResolverDeferred::ResolvePending(cbs::WorldIndex world, SLookups const& lookups,
                                          void* context) {
  // By position, re-reading the count, so a request a setter adds is resolved too. Ids are
  // read by position as well: a setter adding ids may move m_Ids.
  const auto forEachId = [this](const SRequest& request, auto&& visit) {
    if (request.m_IdCount == 0) return;
    visit(request.m_FirstId);
    for (std::uint32_t at = request.m_MoreFirst; at != kNoId; at = m_Ids[at].m_Next) visit(m_Ids[at].m_Id);
  };
  for (std::size_t i = 0; i < m_RequestCount; ++i) {
    const SRequest request = Request(i);
    const CRTTIField* field = request.m_Field;
    const ERTTIType type = field != nullptr ? field->GetType() : RTTI_TYPE_VOID;
    if (type == RTTI_TYPE_PTRLIST || type == RTTI_TYPE_PTRVECTOR) {
      if (lookups.script == nullptr) continue;
      SFieldPtrInfo::ObjectVector objects;
      forEachId(request, [&](long long id) {
        objects.push_back(ResolverLookupScriptObject(lookups.script, id, context));
      });
      static_cast<const CRTTIFieldPtrContainer*>(field)->Set(request.m_Owner, objects);
      continue;
    }
    // Handle lists are set even without ids: a prefab list written empty stays empty.
    if (type == RTTI_TYPE_OBJPTRLIST || type == RTTI_TYPE_OBJPTRVECTOR) {
      if (lookups.base == nullptr) continue;
      CRTTIFieldObjPtrContainer::List found;
      forEachId(request, [&](long long id) {
        if (cbs::CBaseObject* object = lookups.base(world, static_cast<unsigned long long>(id), context))
          found.push_back(rtti::ObjPtr(object->GetHandle()));
      });
      static_cast<const CRTTIFieldObjPtrContainer*>(field)->Set(request.m_Owner, found);
      continue;
    }
    if (field == nullptr || request.m_IdCount == 0) continue;
    const long long first = request.m_FirstId;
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
          forEachId(request, [&](long long id) {
            if (CRTTIObject* object = lookups.rtti(id, context)) found.push_back(object);
          });
          static_cast<const CRTTIFieldRawPtrContainer*>(field)->Set(request.m_Owner, found);
        }
        break;
      case RTTI_TYPE_OBJPTR:
        if (lookups.base != nullptr) {
          cbs::CBaseObject* object = lookups.base(world, static_cast<unsigned long long>(first), context);
          static_cast<const CRTTIFieldObjPtr*>(field)->Set(
              request.m_Owner, object != nullptr ? rtti::ObjPtr(object->GetHandle()) : rtti::ObjPtr());
        }
        break;
      case RTTI_TYPE_ENTITY_PTR:
        // An entity that is not found leaves the field as loaded.
        if (lookups.entity != nullptr) {
          if (cbs::CEntity* entity = lookups.entity(world, static_cast<unsigned long long>(first), context))
            static_cast<const CRTTIFieldEntityPtr*>(field)->Set(request.m_Owner, cbs::CEntityPointer(entity));
        }
        break;
      default:
        break;
    }
  }
}

CPtrResolverDeferred* CreatePtrResolverDeferred() {
  return new (std::nothrow) CPtrResolverDeferred();
}
