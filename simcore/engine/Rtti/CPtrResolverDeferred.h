#pragma once
// The deferred pointer resolver: pointer fields report stored ids while objects load, and
// one resolve call, made when every object of the load exists, looks the ids up and sets
// the fields through their own setters. Reports may come from several threads (they are
// locked); creating, deleting and resolving must not overlap with reports.
#include <cstdint>
#include <mutex>
#include <vector>

#include "simcore/engine/Rtti/Fwd.h"
#include "simcore/engine/Rtti/IPtrResolver.h"

namespace cbs {
class CEntity;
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

  // Requests not yet resolved (tests and diagnostics).
  std::uint32_t GetPendingCount() const { return static_cast<std::uint32_t>(m_Pending.size()); }

 private:
  struct SLookups {
    ScriptObjectLookup script;
    RttiObjectLookup rtti;
    BaseObjectLookup base;
    EntityLookup entity;
  };
  // One slot of the open-addressed index from (owner, field) to the first request made for
  // them; m_Request is the request's position + 1, 0 marks a free slot.
  struct SPendingSlot {
    CRTTIObject const* m_Owner;
    CRTTIField const* m_Field;
    std::uint32_t m_Request;
  };
  static void ResolvePtrs(std::vector<SFieldPtrInfo> const& pending, cbs::WorldIndex world,
                          SLookups const& lookups, void* context);
  SFieldPtrInfo& AddRequest(CRTTIObject* owner, CRTTIField const* field);
  SPendingSlot& FindSlot(CRTTIObject const* owner, CRTTIField const* field);
  void GrowIndex();
  void ClearPending();

  // Requests in the order they were made (the order they resolve in). A load reports one
  // id per pointer field of each object, so a list node and a tree node per report cost
  // more than the load itself; both containers keep their memory between resolves.
  std::vector<SFieldPtrInfo> m_Pending;
  std::vector<SPendingSlot> m_PendingIndex;
  std::recursive_mutex m_Lock;
  CreatedObjects m_CreatedObjects;
  IEntityPtrResolver* m_EntityPtrResolver = nullptr;
};

// A new resolver from the heap, destroyed through its virtual destructor; null when out of
// memory.
extern "C" CPtrResolverDeferred* CreatePtrResolverDeferred();
