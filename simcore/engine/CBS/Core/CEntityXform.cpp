// Entity transforms and extents: an entity answers for its root transform component and takes
// its boxes from its extents source, its components and its child entities.
#include <algorithm>
#include <cstring>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/CBS/Core/Extents.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"

namespace cbs {

namespace {

// Editor-only parts are those without a prefab element (made by tools) or whose element is
// marked editor-only.
bool XformIsEditorOnlyPart(const CComponent& component) {
  const PrefabElement* element = component.GetPrefabElement();
  if (element == nullptr) return true;
  const auto* entityElement = dynamic_cast<const PrefabEntityComponent*>(element);
  return entityElement != nullptr && entityElement->m_IsEditorOnly;
}

// Multi-area boxes span their editing handles, not the thing itself.
bool XformIsExactlyMultiArea(const CComponent& component) {
  const CRTTI* cls = component.GetRTTI();
  return cls != nullptr && std::strcmp(cls->GetClassNameA(), "CoMultiArea") == 0;
}

}  // namespace

// A role counts only while its component is still listed and live.
ICoWorldXform* CEntity::ResolveRootXform() const {
  return IsListed(m_RootXform) ? static_cast<ICoWorldXform*>(static_cast<CComponent*>(m_RootXform.Resolve())) : nullptr;
}

ICoExtents* CEntity::ResolveExtentsSource() const {
  return IsListed(m_ExtentsSource) ? static_cast<ICoExtents*>(static_cast<CComponent*>(m_ExtentsSource.Resolve()))
                                   : nullptr;
}

void CEntity::SetRootXform(ICoWorldXform* xform) { m_RootXform = ListEntry(xform); }

void CEntity::SetExtentsSource(ICoExtents* source) { m_ExtentsSource = ListEntry(source); }

const mtx34& CEntity::GetLocalXform() const {
  const ICoWorldXform* root = ResolveRootXform();
  return root != nullptr ? root->GetLocalXform() : mtx34::IDENTITY;
}

const mtx34& CEntity::GetWorldXform() const {
  const ICoWorldXform* root = ResolveRootXform();
  return root != nullptr ? root->GetWorldXform() : mtx34::IDENTITY;
}

mtx34 CEntity::GetInvWorldXform() const {
  const ICoWorldXform* root = ResolveRootXform();
  return root != nullptr ? root->GetInvWorldXform() : mtx34::IDENTITY;
}

vec3 CEntity::GetWorldPosition() const { return GetWorldXform().get_translation(); }

bool CEntity::SetLocalXform(const mtx34& xform) {
  ICoWorldXform* root = ResolveRootXform();
  if (root == nullptr) return false;
  root->SetLocalXform(xform);
  return true;
}

bool CEntity::SetWorldXform(const mtx34& xform) {
  ICoWorldXform* root = ResolveRootXform();
  if (root == nullptr) return false;
  root->SetWorldXform(xform);
  return true;
}

aabb CEntity::GetLocalExtents() const {
  if (const ICoExtents* source = ResolveExtentsSource()) return source->GetLocalExtents();
  // The box the prefab stored saves walking the subtree.
  if (const PrefabEntityComponent* element = GetPrefabEntityComponent()) return element->GetLocalExtents();
  return CalcLocalExtents(false, false);
}

aabb CEntity::GetWorldExtents() const {
  const ICoWorldXform* root = ResolveRootXform();
  const aabb local = GetLocalExtents();
  return root != nullptr ? TransformExtents(root->GetWorldXform(), local) : local;
}

aabb CEntity::GetExtentsIn(const mtx34& m) const {
  // Without a root transform the matrix is not applied: the box stays in the entity's frame.
  const ICoWorldXform* root = ResolveRootXform();
  const aabb local = GetLocalExtents();
  return root != nullptr ? TransformExtents(m * root->GetWorldXform(), local) : local;
}

aabb CEntity::CalcExtentsIn(const mtx34& m, bool skipEditorOnly, bool recurse) const {
  aabb result = aabb::EMPTY;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    const CComponent* component = GetComponentAt(static_cast<unsigned>(i));
    if (component == nullptr) continue;
    if (skipEditorOnly && XformIsEditorOnlyPart(*component)) continue;
    if (const CEntity* child = component->CastToEntity()) {
      MergeExtents(result, recurse ? child->CalcExtentsIn(m, skipEditorOnly, true) : child->GetExtentsIn(m));
    } else if (const auto* extents = dynamic_cast<const ICoExtents*>(component)) {
      if (skipEditorOnly && XformIsExactlyMultiArea(*component)) continue;
      MergeExtents(result, extents->GetExtentsIn(m));
    }
  }
  return result;
}

aabb CEntity::CalcLocalExtents(bool skipEditorOnly, bool recurse) const {
  const ICoWorldXform* root = ResolveRootXform();
  return CalcExtentsIn(root != nullptr ? root->GetInvWorldXform() : mtx34::IDENTITY, skipEditorOnly, recurse);
}

aabb CEntity::CalcWorldExtents() const {
  aabb result = aabb::EMPTY;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    const CComponent* component = GetComponentAt(static_cast<unsigned>(i));
    if (component == nullptr) continue;
    if (const CEntity* child = component->CastToEntity()) {
      MergeExtents(result, child->CalcExtentsIn(mtx34::IDENTITY, false, true));
    } else if (const auto* extents = dynamic_cast<const ICoExtents*>(component)) {
      MergeExtents(result, extents->GetExtentsIn(mtx34::IDENTITY));
    }
  }
  return result;
}

}  // namespace cbs
