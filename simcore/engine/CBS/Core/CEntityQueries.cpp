// Lookups, subtree queries and attaching over an entity's component list. Each lookup reads
// the count once, so a component appended by a callee is not visited by the same query, and
// entries that no longer resolve count as absent.
#include <algorithm>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldsContainter.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/Levels/ILevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace cbs {

unsigned CEntity::GetComponentIndex(const CComponent* component) const {
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    const bool match =
        component != nullptr ? m_Components[i].Names(component) : m_Components[i].Resolve() == nullptr;
    if (match) return static_cast<unsigned>(i);
  }
  return kNoIndex;
}

// Listing a component twice would destroy it twice, so a listed one is refused here as in
// AddComponent.
bool CEntity::SwapComponent(CComponent* component, unsigned index) {
  if (component == nullptr || index == kNoIndex || index >= m_Components.size()) return false;
  if (!m_Components[index].Names(component) && GetComponentIndex(component) != kNoIndex) return false;
  m_Components[index] = ListEntry(component);
  NoteListed(component, true);
  component->SetEntity(this, true);
  return true;
}

CComponent* CEntity::FindComponent(const CRTTI* cls, contracts::ApiFindComponent) const {
  if (cls == nullptr) return nullptr;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c == nullptr) continue;
    const CRTTI* rtti = c->GetRTTI();
    if (rtti != nullptr && rtti->FromClass(cls)) return c;
  }
  return nullptr;
}

bool CEntity::IsOfClass(const CComponent* component, const CRTTI* cls) {
  if (component == nullptr || cls == nullptr) return false;
  const CRTTI* rtti = component->GetRTTI();
  return rtti != nullptr && rtti->FromClass(cls);
}

CComponent* CEntity::FindComponent(const rtti::Type& type, contracts::ApiFindComponent) const {
  return FindComponent(type.GetInfo());
}

CComponent* CEntity::FindComponentExact(const rtti::Type& type, contracts::ApiFindComponentExact) const {
  return FindComponentExact(type.GetInfo());
}

// A prefab entity's list is fixed by its prefab: only code-made entities lose components,
// and a prefab entity stops taking or answering for them once its destruction began.
bool CEntity::CanAddComponent() const {
  return GetPrefab() == nullptr || GetActivityState() < EActivityState::Destroying;
}

bool CEntity::CanRemoveComponent() const { return GetPrefab() == nullptr; }

float GetTime(WorldIndex world) {
  const ILevel* level = GetILevel(world);
  return level != nullptr ? level->GetTime() : 0.f;
}

float GetTimeDelta(WorldIndex world) {
  const ILevel* level = GetILevel(world);
  return level != nullptr ? level->GetTimeDelta() : 0.f;
}

CComponent* CEntity::FindComponentExact(const CRTTI* cls, contracts::ApiFindComponent) const {
  if (cls == nullptr) return nullptr;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c != nullptr && c->GetRTTI() == cls) return c;
  }
  return nullptr;
}

void CEntity::QuerySubtree(std::vector<CEntity*>& out, bool includeAttached) const {
  out.push_back(const_cast<CEntity*>(this));
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    const CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c == nullptr) continue;
    if (const CEntity* child = c->CastToEntity()) {
      child->QuerySubtree(out, includeAttached);
      continue;
    }
    if (!includeAttached) continue;
    // Only the first attached child of each hierarchy is followed, not its siblings.
    const auto* hierarchy = dynamic_cast<const CoHierarchy*>(c);
    const CoHierarchy* first = hierarchy != nullptr ? hierarchy->GetChild().Get() : nullptr;
    const CEntity* owner = first != nullptr ? first->GetEntity() : nullptr;
    if (owner != nullptr && owner != this) owner->QuerySubtree(out, includeAttached);
  }
}

void CEntity::QuerySubtree(std::vector<CPointer<CEntity>>& out, bool includeAttached) const {
  std::vector<CEntity*> entities;
  QuerySubtree(entities, includeAttached);
  out.reserve(out.size() + entities.size());
  for (const CEntity* e : entities) out.emplace_back(e);
}

namespace {

std::uint32_t QueriesPcIdOf(const CComponentBase* object) {
  const PrefabElement* element = object->GetPrefabElement();
  return element != nullptr ? static_cast<std::uint32_t>(element->GetPcId()) : 0u;
}

}  // namespace

const CRTTIObject* CEntity::GetSubObject(unsigned id) const {
  constexpr unsigned kNoSubObject = 0xFFFFFFFFu;
  constexpr unsigned kPropertiesContainer = 9999;
  if (id == kNoSubObject) return nullptr;
  if (id == kPropertiesContainer) return m_PropertiesContainer;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    const CComponent* c = GetComponentAt(static_cast<unsigned>(i));
    if (c != nullptr && QueriesPcIdOf(c) == id) return c;
  }
  for (std::size_t i = 0; i < GetElementCount(); ++i) {
    const CComponentBase* e = GetElementAt(static_cast<unsigned>(i));
    if (e != nullptr && QueriesPcIdOf(e) == id) return e;
  }
  return nullptr;
}

CRTTIObject* CEntity::GetSubObject(unsigned id) {
  return const_cast<CRTTIObject*>(static_cast<const CEntity*>(this)->GetSubObject(id));
}

// --- Section: Attaching

bool CEntity::AttachTo(CPointer<CoHierarchy> target, bool keepWorld, int elementIdx) {
  auto* root = dynamic_cast<CoHierarchy*>(GetRootXform());
  if (root == nullptr) return false;
  if (const CoHierarchy* parent = target.Get()) {
    const CEntity* owner = parent->GetEntity();
    if (owner != nullptr && owner != this && !owner->AnyEntityFlagSet(FEntity::STATIC))
      ClearEntityFlags(FEntity::STATIC, true);
  }
  root->AttachTo(target, keepWorld, elementIdx);
  return true;
}

bool CEntity::AttachTo(CoHierarchy* target, bool keepWorld, int elementIdx) {
  return AttachTo(CPointer<CoHierarchy>(target), keepWorld, elementIdx);
}

void CEntity::Detach(bool keepWorld) {
  if (auto* root = dynamic_cast<CoHierarchy*>(GetRootXform())) root->Detach(keepWorld, false);
}

bool CEntity::IsAttached() const {
  const auto* root = dynamic_cast<const CoHierarchy*>(GetRootXform());
  return root != nullptr && root->IsAttached();
}

bool CEntity::IsAttachedTo(const CoHierarchy* parent) const {
  const auto* root = dynamic_cast<const CoHierarchy*>(GetRootXform());
  return root != nullptr && root->IsAttachedTo(parent);
}

bool CEntity::IsAttachedTo(CPointer<CoHierarchy> parent) const {
  const auto* root = dynamic_cast<const CoHierarchy*>(GetRootXform());
  return root != nullptr && root->IsAttachedTo(parent);
}

bool CEntity::SupportsAttaching() const { return dynamic_cast<const CoHierarchy*>(GetRootXform()) != nullptr; }

}  // namespace cbs
