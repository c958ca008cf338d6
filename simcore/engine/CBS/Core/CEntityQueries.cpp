// Lookups and subtree queries over an entity's component list. Each reads the count once,
// so a component appended by a callee is not visited by the same query.
#include <algorithm>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

unsigned CEntity::GetComponentIndex(const CComponent* component) const {
  if (component == nullptr) return kNoIndex;
  const auto it = std::find(m_Components.begin(), m_Components.end(), component);
  return it == m_Components.end() ? kNoIndex : static_cast<unsigned>(it - m_Components.begin());
}

// Listing a component twice would destroy it twice, so a listed one is refused here as in
// AddComponent.
bool CEntity::SwapComponent(CComponent* component, unsigned index) {
  if (component == nullptr || index == kNoIndex || index >= m_Components.size()) return false;
  if (m_Components[index] != component && GetComponentIndex(component) != kNoIndex) return false;
  m_Components[index] = component;
  component->SetEntity(this, true);
  return true;
}

CComponent* CEntity::FindComponent(const CRTTI* cls) const {
  if (cls == nullptr) return nullptr;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count; ++i) {
    const CRTTI* rtti = m_Components[i]->GetRTTI();
    if (rtti != nullptr && rtti->FromClass(cls)) return m_Components[i];
  }
  return nullptr;
}

CComponent* CEntity::FindComponentExact(const CRTTI* cls) const {
  if (cls == nullptr) return nullptr;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count; ++i)
    if (m_Components[i]->GetRTTI() == cls) return m_Components[i];
  return nullptr;
}

void CEntity::QuerySubtree(std::vector<CEntity*>& out, bool includeAttached) const {
  out.push_back(const_cast<CEntity*>(this));
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count; ++i)
    if (const CEntity* child = m_Components[i]->CastToEntity()) child->QuerySubtree(out, includeAttached);
}

}  // namespace cbs
