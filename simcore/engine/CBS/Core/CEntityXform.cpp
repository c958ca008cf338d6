// Entity transforms and extents: an entity answers for its root transform component and takes
// its boxes from its extents source, its components and its child entities.
#include <algorithm>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/Extents.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"

namespace cbs {

namespace {

// A role pointer counts only while its component is still listed: the list compare needs no
// access to a component that may have gone since it was removed.
template <class T>
T* EntityListedRole(const std::vector<CComponent*>& components, T* role) {
  if (role == nullptr) return nullptr;
  const auto* asComponent = static_cast<const CComponent*>(role);
  return std::find(components.begin(), components.end(), asComponent) != components.end() ? role : nullptr;
}

}  // namespace

ICoWorldXform* CEntity::ResolveRootXform() const { return EntityListedRole(m_Components, m_RootXform); }

ICoExtents* CEntity::ResolveExtentsSource() const { return EntityListedRole(m_Components, m_ExtentsSource); }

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
  // Components carry no prefab elements yet, so none can prove it is not editor-only.
  if (skipEditorOnly) return result;
  const std::vector<CComponent*> snapshot = m_Components;
  for (const CComponent* component : snapshot) {
    if (component == nullptr) continue;
    if (const CEntity* child = component->CastToEntity()) {
      MergeExtents(result, recurse ? child->CalcExtentsIn(m, skipEditorOnly, true) : child->GetExtentsIn(m));
    } else if (const auto* extents = dynamic_cast<const ICoExtents*>(component)) {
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
  const std::vector<CComponent*> snapshot = m_Components;
  for (const CComponent* component : snapshot) {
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
