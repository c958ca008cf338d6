#pragma once
// The prefab generator for script classes, reduced to its walk: it is handed the registry,
// visits script classes in list order and is then completed. Writing generated prefab
// documents belongs to the prefab subsystem; this form only records the visit order.
#include "platform/basekit/kvl/vector.h"

class CRTTI;
class CRTTIManager;

namespace cbs {

class CPrefabGenerator {
 public:
  void Begin(const CRTTIManager* registry) {
    m_Registry = registry;
    m_Visited.clear();
    m_Completed = false;
  }
  void Visit(const CRTTI* cls) { m_Visited.push_back(cls); }
  void Complete() { m_Completed = true; }

  const CRTTIManager* GetRegistry() const { return m_Registry; }
  const kvl::vector<const CRTTI*>& GetVisited() const { return m_Visited; }
  bool IsCompleted() const { return m_Completed; }

 private:
  const CRTTIManager* m_Registry = nullptr;
  kvl::vector<const CRTTI*> m_Visited;
  bool m_Completed = false;
};

}  // namespace cbs
