#pragma once
// SpawnContext: what a prefab spawn in progress carries. Least form: the start transform and
// the chain of prefab entity components that led to the spawn, outermost first.
#include <span>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/mtx.h"

namespace cbs {
class PrefabEntityComponent;
}

class SpawnContext {
 public:
  const mtx34& GetTransform() const { return m_Transform; }
  void SetTransform(const mtx34& transform) { m_Transform = transform; }
  // Outermost first; entries may be null.
  const kvl::vector<const cbs::PrefabEntityComponent*>& GetParentPrefabEntityComponents() const { return m_Chain; }
  void PushParentPrefabEntityComponent(const cbs::PrefabEntityComponent* component) { m_Chain.push_back(component); }

  // The initial value text of the named field from the prefab components (outermost first):
  // the first component that holds a value for it. False (out untouched) when none does.
  static bool CalculateInitialFieldValue(std::span<const cbs::PrefabEntityComponent* const> components,
                                         const char* fieldName, kvl::string_base<char>& out);

 private:
  mtx34 m_Transform;
  kvl::vector<const cbs::PrefabEntityComponent*> m_Chain;
};

#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"

inline bool SpawnContext::CalculateInitialFieldValue(std::span<const cbs::PrefabEntityComponent* const> components,
                                                     const char* fieldName, kvl::string_base<char>& out) {
  if (fieldName == nullptr) return false;
  for (const cbs::PrefabEntityComponent* c : components)
    if (c != nullptr && c->GetFieldValue(kvl::string_const<char>(fieldName), out)) return true;
  return false;
}
