#pragma once
// CTagSystem: the game's tag table. Two ordered multimaps hold every (object, tag) pair once
// each, one keyed by object and one by tag index, equal keys in insertion order. The objects
// are not owned and the system is not told when they die: their owners remove their tags.
#include <cstdint>
#include <map>
#include <mutex>

#include "simcore/engine/GameTools/ITagSystem.h"

class CTagSystem : public ITagSystem {
 public:
  CTagSystem() = default;
  CTagSystem(const CTagSystem&) = delete;
  CTagSystem& operator=(const CTagSystem&) = delete;
  ~CTagSystem() override = default;

  bool AddTag(CRTTIObject* object, const CTag& tag) override;
  bool RemoveTag(CRTTIObject* object, const CTag& tag) override;
  void RemoveAllTags(CRTTIObject* object) override;
  bool FindObjectsWithTag(const CTag& tag, kvl::vector<CRTTIObject*>& out, const CRTTI* cls,
                          const CRTTI* iface) override;
  bool GetTags(CRTTIObject* object, kvl::vector<CTag>& out) override;

 private:
  // Every map change and walk holds it: game code tags from several threads.
  std::recursive_mutex m_Lock;
  std::multimap<CRTTIObject*, CTag> m_TagsByObject;
  std::multimap<std::uint16_t, std::pair<CRTTIObject*, CTag>> m_ObjectsByTag;
};
