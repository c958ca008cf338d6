#include "simcore/engine/CBS/Core/CEntityMgr.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"

namespace cbs {

namespace {

struct GuidTable {
  std::shared_mutex m_Lock;
  std::unordered_map<std::uint64_t, std::vector<CEntity*>> m_Buckets;
};

// Never destroyed: entities may unregister while the library unloads.
GuidTable& GetGuidTable() {
  static GuidTable* s_Table = new GuidTable();
  return *s_Table;
}

}  // namespace

void CEntityMgr::RegisterGuid(CEntity* entity) {
  if (entity == nullptr || entity->GetGuid() == kNoGuid) return;
  GuidTable& table = GetGuidTable();
  std::unique_lock lock(table.m_Lock);
  table.m_Buckets[entity->GetGuid()].push_back(entity);
}

void CEntityMgr::UnregisterGuid(std::uint64_t guid, const CEntity* entity) {
  if (guid == kNoGuid) return;
  GuidTable& table = GetGuidTable();
  std::unique_lock lock(table.m_Lock);
  auto it = table.m_Buckets.find(guid);
  if (it == table.m_Buckets.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), entity), list.end());
  if (list.empty()) table.m_Buckets.erase(it);
}

CEntity* CEntityMgr::FindByGuid(std::uint64_t guid) {
  if (guid == kNoGuid) return nullptr;
  GuidTable& table = GetGuidTable();
  std::shared_lock lock(table.m_Lock);
  auto it = table.m_Buckets.find(guid);
  return it == table.m_Buckets.end() || it->second.empty() ? nullptr : it->second.back();
}

}  // namespace cbs
