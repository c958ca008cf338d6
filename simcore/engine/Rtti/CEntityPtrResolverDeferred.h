#pragma once
// Holds back the path texts of entity pointer fields while a prefab instance is created;
// the creation that installed it parses them once the whole entity hierarchy exists, so a
// path may name an entity created later in the same instance. One creation thread, no lock.
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/IPtrResolver.h"

class CEntityPtrResolverDeferred : public IEntityPtrResolver {
 public:
  CEntityPtrResolverDeferred() = default;
  // Copies share the borrowed texts.
  CEntityPtrResolverDeferred(CEntityPtrResolverDeferred const&) = default;
  CEntityPtrResolverDeferred& operator=(CEntityPtrResolverDeferred const&) = default;
  ~CEntityPtrResolverDeferred() override = default;

  // Appends the record; `text` is stored as given and must live until ResolveEntityPtrs.
  void ResolvePtr(CRTTIObject* owner, CRTTIField const* field, char const* text) override;
  // Sets every recorded field from its text, in record order, then forgets the records
  // (storage kept for reuse). Paths naming no entity set what the field's text form gives.
  void ResolveEntityPtrs() override;

  // Records not yet resolved (tests and diagnostics).
  unsigned GetPendingCount() const { return m_Records.size(); }

 private:
  kvl::vector<SFieldEntityPtrInfo> m_Records;
};
