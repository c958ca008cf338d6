#pragma once
// The deferred pointer resolver: pointer fields report stored ids while objects load, and
// one resolve call, made when every object of the load exists, looks the ids up and sets
// the fields through their own setters. Reports may come from several threads (they are
// locked); creating, deleting and resolving must not overlap with reports.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/basekit/kvl/list.h"
#include "simcore/engine/Containers/ObjectsArray.h"
#include "simcore/engine/Rtti/Fwd.h"
#include "simcore/engine/Rtti/IPtrResolver.h"

class ILevel;

namespace cbs {
class CEntity;
class PrefabResolveContext;
}  // namespace cbs

class CPtrResolverDeferred : public IPtrResolver {
 public:
  // Lookups of one resolve; any may be null, which skips the field kinds that need it.
  using ScriptObjectLookup = IGSObject* (*)(int id, void* context);
  using RttiObjectLookup = CRTTIObject* (*)(long long id, void* context);
  using BaseObjectLookup = cbs::CBaseObject* (*)(cbs::WorldIndex world, unsigned long long id,
                                                 void* context);
  using EntityLookup = cbs::CEntity* (*)(cbs::WorldIndex world, unsigned long long id,
                                         void* context);

  CPtrResolverDeferred() = default;
  CPtrResolverDeferred(CPtrResolverDeferred const&) = delete;
  CPtrResolverDeferred& operator=(CPtrResolverDeferred const&) = delete;
  // Frees the pending requests; never deletes the created objects (their loader owns them).
  ~CPtrResolverDeferred() override;

  // Adds the id to the pending request of this object and field, starting one when needed.
  void ResolvePtr(CRTTIObject* owner, CRTTIField const* field, long long id) override;
  // Always starts a new request holding a copy of the ids.
  void ResolvePtrs(CRTTIObject* owner, CRTTIField const* field, IdVector const& ids) override;
  // Creates an object of the named class (a prefab of that name as fallback) and records it
  // under the id, replacing an earlier object of that id; null when the class is unknown or
  // cannot create instances.
  CRTTIObject* CreateObject(kvl::string_base<char> const& className, long long id) override;
  // Deletes the created objects in ascending id order and forgets them.
  void DeleteCreatedObjects() override;
  CreatedObjects const* GetCreatedObjects() const override { return &m_CreatedObjects; }
  IEntityPtrResolver* GetEntityPtrResolver() const override { return m_EntityPtrResolver; }
  void SetEntityPtrResolver(IEntityPtrResolver* resolver) override {
    m_EntityPtrResolver = resolver;
  }

  // Resolves every pending request with the given lookups, then forgets the requests so the
  // resolver can collect again. Ids that find nothing leave single pointers null (entity
  // pointers unchanged) and are left out of object vectors.
  virtual void ResolvePtrs(cbs::WorldIndex world, ScriptObjectLookup scriptLookup,
                           RttiObjectLookup rttiLookup, BaseObjectLookup baseLookup,
                           EntityLookup entityLookup, void* context);

  // The same step over the game objects of a list (script ids looked up by GetID, first
  // match) and the components pool (ids taken as component handles; stale ones find
  // nothing).
  // Ids from prefab data are prefab component ids of the new entity: objects and entities
  // are looked up through the context, in the entity's world.
  virtual void ResolvePtrs(cbs::PrefabResolveContext& context);
  virtual void ResolvePtrs(CObjectsArray const& objects, cbs::WorldIndex world);
  virtual void ResolvePtrs(kvl::list<CGSObject*> const& objects, cbs::WorldIndex world);
  virtual void ResolvePtrs(kvl::list<IGSObject*> const& objects, cbs::WorldIndex world);
  // Over a level: script ids through the class factory's lookup by level and id (nothing
  // when no factory exists), base object ids as component handles, in the level's world.
  // A null level resolves nothing and only forgets the requests.
  virtual void ResolvePtrs(ILevel* level);

  // Requests not yet resolved (tests and diagnostics).
  std::uint32_t GetPendingCount() const { return static_cast<std::uint32_t>(m_RequestCount); }

 private:
  struct SLookups {
    ScriptObjectLookup script;
    RttiObjectLookup rtti;
    BaseObjectLookup base;
    EntityLookup entity;
  };
  // One pending assignment. Its first id is held here (most requests have one); the rest
  // are a chain through m_Ids (a later single id joins the first request of its owner and
  // field, so they need not be adjacent), kNoId ending it.
  struct SRequest {
    CRTTIObject* m_Owner;
    CRTTIField const* m_Field;
    long long m_FirstId;
    std::uint32_t m_IdCount;
    std::uint32_t m_MoreFirst;
    std::uint32_t m_MoreLast;
  };
  struct SIdLink {
    long long m_Id;
    std::uint32_t m_Next;
  };
  static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;
  // One slot of the open-addressed index from (owner, field) to the first request made for
  // them; m_Request is the request's position + 1, 0 marks a free slot.
  struct SPendingSlot {
    CRTTIObject const* m_Owner;
    CRTTIField const* m_Field;
    std::uint32_t m_Request;
  };
  // One memory page of the owner filter: one bit per 8 bytes of the page, in m_OwnerBits
  // from word (m_Words - 1) * kOwnerWordsPerPage; m_Words 0 marks a free slot.
  struct SOwnerPage {
    std::uintptr_t m_Page;
    std::uint32_t m_Words;
  };
  // Uncontended reports are the rule; a held lock is never re-entered (no outside code
  // runs under it).
  class CSpinLock {
   public:
    void lock() {
      while (m_Held.exchange(true, std::memory_order_acquire)) WaitUntilFree();
    }
    void unlock() { m_Held.store(false, std::memory_order_release); }

   private:
    void WaitUntilFree() const;
    std::atomic<bool> m_Held{false};
  };
  static constexpr unsigned kRequestBlockShift = 10;
  static constexpr std::size_t kRequestBlockMask = (std::size_t{1} << kRequestBlockShift) - 1;
  SRequest& Request(std::size_t i) {
    return m_RequestBlocks[i >> kRequestBlockShift][i & kRequestBlockMask];
  }
  void ResolvePending(cbs::WorldIndex world, SLookups const& lookups, void* context);
  // The report path's helpers are inline (defined in the .cpp only) so the shared library's
  // build may fold them into the report call.
  // Position + 1 of the first request of (owner, field); 0 when there is none.
  [[gnu::always_inline]] inline std::uint32_t FindFirstRequest(CRTTIObject const* owner, CRTTIField const* field);
  // Appends a request without ids; `first` tells whether it is the first of its owner and
  // field.
  [[gnu::always_inline]] inline std::uint32_t AppendRequest(CRTTIObject* owner, CRTTIField const* field, bool first);
  [[gnu::always_inline]] inline void AppendId(SRequest& request, long long id);
  inline SPendingSlot& FindSlot(CRTTIObject const* owner, CRTTIField const* field);
  // Marks the owner in the filter; true when it may have been marked before.
  [[gnu::always_inline]] inline bool MarkOwner(CRTTIObject const* owner);
  void GrowOwnerPages();
  void BuildIndex();
  void GrowIndex();
  void ClearPending();

  // Requests in the order they were made (the order they resolve in), in fixed blocks that
  // never move (a growing array copied every request each time it grew), and the ids past
  // each request's first in one flat array: a load reports one id per pointer field of each
  // object, so a node or an id vector per report cost more than the load itself. Both are
  // kept across resolves so a reused resolver allocates nothing.
  std::vector<std::unique_ptr<SRequest[]>> m_RequestBlocks;
  std::size_t m_RequestCount = 0;
  std::vector<SIdLink> m_Ids;
  // An object reports all its pointer fields while it loads, so each owner's requests are
  // usually one run at the tail of the requests. A bit per 8 bytes of owner address (pages of
  // it in a small table that stays in cache, unlike an index of every request) tells a new
  // owner from one seen before; only an owner seen before and not at the tail (or a filter
  // false hit) builds the (owner, field) index over all requests, which then serves until
  // the requests are resolved.
  std::vector<SOwnerPage> m_OwnerPages;
  std::vector<std::uint64_t> m_OwnerBits;
  std::size_t m_OwnerPageCount = 0;
  // The page marked last and its first word + 1 (0: none): owners loaded one after another
  // mostly share a page.
  std::uintptr_t m_LastOwnerPage = 0;
  std::size_t m_LastOwnerWords = 0;
  std::vector<SPendingSlot> m_PendingIndex;
  bool m_Indexed = false;
  CSpinLock m_Lock;
  CreatedObjects m_CreatedObjects;
  IEntityPtrResolver* m_EntityPtrResolver = nullptr;
};

namespace rtti::detail {
// The live pooled object whose handle is `id`; null for a null, stale or released handle.
cbs::CBaseObject* FindPooledBaseObject(unsigned long long id);
}  // namespace rtti::detail

// A new resolver from the heap, destroyed through its virtual destructor; null when out of
// memory.
extern "C" CPtrResolverDeferred* CreatePtrResolverDeferred();
