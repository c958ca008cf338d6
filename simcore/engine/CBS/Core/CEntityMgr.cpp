#include "simcore/engine/CBS/Core/CEntityMgr.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"

namespace cbs {

namespace {

struct GuidEntry {
  std::uint64_t m_Guid;
  CEntity* m_Entity;
};

struct GuidTable {
  std::shared_mutex m_Lock;
  std::vector<GuidEntry> m_Buckets[CEntityMgr::kBucketCount];
};

// Never destroyed: entities may unregister while the library unloads.
GuidTable& GetGuidTable() {
  static GuidTable* s_Table = new GuidTable();
  return *s_Table;
}

void EraseEntityFromBucket(std::vector<GuidEntry>& bucket, const CEntity* entity) {
  bucket.erase(std::remove_if(bucket.begin(), bucket.end(), [entity](const GuidEntry& e) { return e.m_Entity == entity; }),
               bucket.end());
}

// An entity appears at most once per bucket, whatever guid it was added under.
void AddEntityToBucket(std::vector<GuidEntry>& bucket, std::uint64_t guid, CEntity* entity) {
  for (const GuidEntry& e : bucket)
    if (e.m_Entity == entity) return;
  const std::size_t needed = bucket.size() + 1;
  if (needed > bucket.capacity())
    bucket.reserve(std::max<std::size_t>({needed, (bucket.capacity() * 3 + 1) / 2, std::size_t(4)}));
  bucket.push_back({guid, entity});
}

}  // namespace

void CEntityMgr::ChangeGuid(CEntity* entity, std::uint64_t oldGuid, std::uint64_t newGuid) {
  if (entity == nullptr || (oldGuid == kNoGuid && newGuid == kNoGuid)) return;
  GuidTable& table = GetGuidTable();
  std::unique_lock lock(table.m_Lock);
  if (oldGuid != kNoGuid) EraseEntityFromBucket(table.m_Buckets[BucketIndex(oldGuid)], entity);
  if (newGuid != kNoGuid) AddEntityToBucket(table.m_Buckets[BucketIndex(newGuid)], newGuid, entity);
}

void CEntityMgr::RegisterGuid(CEntity* entity) {
  if (entity == nullptr) return;
  ChangeGuid(entity, kNoGuid, entity->GetGuid());
}

void CEntityMgr::UnregisterGuid(std::uint64_t guid, const CEntity* entity) {
  if (guid == kNoGuid) return;
  GuidTable& table = GetGuidTable();
  std::unique_lock lock(table.m_Lock);
  EraseEntityFromBucket(table.m_Buckets[BucketIndex(guid)], entity);
}

CEntity* CEntityMgr::FindByGuid(std::uint64_t guid) {
  if (guid == kNoGuid) return nullptr;
  GuidTable& table = GetGuidTable();
  std::shared_lock lock(table.m_Lock);
  const std::vector<GuidEntry>& bucket = table.m_Buckets[BucketIndex(guid)];
  for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
    if (it->m_Guid == guid) return it->m_Entity;
  return nullptr;
}

std::uint32_t CEntityMgr::CountEntries(std::uint64_t guid) {
  if (guid == kNoGuid) return 0;
  GuidTable& table = GetGuidTable();
  std::shared_lock lock(table.m_Lock);
  const std::vector<GuidEntry>& bucket = table.m_Buckets[BucketIndex(guid)];
  return static_cast<std::uint32_t>(
      std::count_if(bucket.begin(), bucket.end(), [guid](const GuidEntry& e) { return e.m_Guid == guid; }));
}

}  // namespace cbs
