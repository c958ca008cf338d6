#include "simcore/engine/GameTools/CTagSystem.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

bool CTagSystem::AddTag(CRTTIObject* object, const CTag& tag) {
  if (tag.GetIndex() == 0) return false;
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  auto range = m_ObjectsByTag.equal_range(tag.GetIndex());
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.first == object) return true;
  m_ObjectsByTag.emplace(tag.GetIndex(), std::make_pair(object, tag));
  m_TagsByObject.emplace(object, tag);
  return true;
}

bool CTagSystem::RemoveTag(CRTTIObject* object, const CTag& tag) {
  if (tag.GetIndex() == 0) return false;
  // Locked like AddTag: an unlocked removal could tear a node out under a concurrent add.
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  auto byTag = m_ObjectsByTag.equal_range(tag.GetIndex());
  for (auto it = byTag.first; it != byTag.second; ++it) {
    if (it->second.first == object) {
      m_ObjectsByTag.erase(it);
      break;
    }
  }
  auto byObject = m_TagsByObject.equal_range(object);
  for (auto it = byObject.first; it != byObject.second; ++it) {
    if (it->second == tag) {
      m_TagsByObject.erase(it);
      break;
    }
  }
  return true;
}

void CTagSystem::RemoveAllTags(CRTTIObject* object) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  kvl::vector<CTag> tags;
  GetTags(object, tags);
  for (const CTag& tag : tags) RemoveTag(object, tag);
}

bool CTagSystem::FindObjectsWithTag(const CTag& tag, kvl::vector<CRTTIObject*>& out, const CRTTI* cls,
                                    const CRTTI* iface) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  bool any = false;
  auto range = m_ObjectsByTag.equal_range(tag.GetIndex());
  for (auto it = range.first; it != range.second; ++it) {
    CRTTIObject* object = it->second.first;
    const CRTTI* objectClass = object ? object->GetRTTI() : nullptr;
    if (cls && !(objectClass && objectClass->FromClass(cls))) continue;
    if (iface && !(objectClass && objectClass->IsImplementingInterface(iface))) continue;
    out.push_back(object);
    any = true;
  }
  return any;
}

bool CTagSystem::GetTags(CRTTIObject* object, kvl::vector<CTag>& out) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  bool any = false;
  auto range = m_TagsByObject.equal_range(object);
  for (auto it = range.first; it != range.second; ++it) {
    out.push_back(it->second);
    any = true;
  }
  return any;
}
