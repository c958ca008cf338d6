// The entity's answers to the reflection-side queries of editors and spawners, and the walks
// that hand prefab resolution and editor re-initialisation to its components.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Animations/Editor/IEditorSequencePreviewable.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/EntitySpawnOrigin.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Prefab/SpawnContext.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/StaticPropertySet.h"

namespace cbs {

namespace {

// Fields the editor hides on an entity without a parent.
constexpr const char* kRootHiddenFields[] = {"Seed", "Must have tags", "Must not have tags", "Spawn type",
                                             "Detail spawn type"};

void EpRemoveField(VisibleFieldList& fields, const CRTTIField* field) {
  if (field == nullptr) return;
  for (unsigned i = 0; i < fields.size();) {
    if (fields[i] == field)
      fields.erase(fields.begin() + i);
    else
      ++i;
  }
}

bool EpSameName(const kvl::pstring& a, const char* b) { return b != nullptr && std::strcmp(a.c_str(), b) == 0; }

// The first virtual field of the prefab whose name is `name`; null when none.
const Prefab::SVirtualField* EpFindVirtualField(const Prefab& prefab, const char* name) {
  for (const Prefab::SVirtualField& field : prefab.GetVirtualFields())
    if (EpSameName(field.virtual_name, name)) return &field;
  return nullptr;
}

}  // namespace

const PrefabEntityComponent* CEntity::GetPrefabEntityComponent() const {
  return dynamic_cast<const PrefabEntityComponent*>(GetPrefabElement());
}

PresetId CEntity::GetPresetId() const {
  const PrefabEntityComponent* element = GetPrefabEntityComponent();
  if (element == nullptr) return m_PresetId;
  return SpawnContext::ConvertToPresetsId(*GetRTTI(), element->GetPresetNamesStr().c_str());
}

prop::IProperty* CEntity::GetProperty(kvl::string_const<char> name) const {
  return GetPropertySet().GetProperty(this, kvl::pstring(name));
}

bool CEntity::IsFieldChanged(const CRTTIField* field) const {
  const PrefabElement* element = GetPrefabElement();
  return field != nullptr && element != nullptr && element->HasFieldValue(field);
}

kvl::pair<CRTTIObject*, const CRTTIField*> CEntity::FindConnectedField(const CRTTIField* field,
                                                                        kvl::string_const<char> name) {
  if (const CRTTIField* own = GetRTTI()->FindField(name.c_str())) return {this, own};
  if (m_Prefab != nullptr) {
    // A virtual field stands for the fields of its destinations; the first one answers.
    if (const Prefab::SVirtualField* entry = EpFindVirtualField(*m_Prefab, name.c_str())) {
      CComponent* target = entry->destinations.empty() ? nullptr : FindComponent(static_cast<pcid_t>(entry->destinations[0].id));
      if (target == nullptr) return {this, nullptr};
      return {target, target->FindField(entry->destinations[0].name.c_str())};
    }
    const Prefab::SVirtualField* byField =
        field != nullptr ? EpFindVirtualField(*m_Prefab, field->GetName()) : nullptr;
    if (byField != nullptr && !byField->destinations.empty()) {
      if (CComponent* target = FindComponent(static_cast<pcid_t>(byField->destinations[0].id)))
        return target->FindConnectedField(target->FindField(byField->destinations[0].name.c_str()), name);
    }
  }
  return {this, nullptr};
}

void CEntity::GetVisibleFields(VisibleFieldList& fields) {
  if (GetEntity() == nullptr)
    for (const char* name : kRootHiddenFields) EpRemoveField(fields, GetRTTI()->FindField(name));
  const IGame* game = IGame::GetGame();
  if (game != nullptr && game->HidesDlcField()) EpRemoveField(fields, GetRTTI()->FindField("m_Dlc"));
  // Snapshot walk: components appended by an override are not asked.
  const unsigned count = GetComponentCount();
  for (unsigned i = 0; i < count; ++i)
    if (CComponent* component = GetComponentAt(i)) component->GetVisibleFields(fields);
}

bool CEntity::IsEmbeddedObjectStoredInParent() const {
  if (m_Prefab == nullptr || m_Prefab->GetVirtualFields().empty()) return false;
  std::vector<const PrefabEntityComponent*> chain;
  if (!GetPrefabEntityComponents(this, chain)) return false;
  const CPcidPath own(GetPcId());
  for (const CRTTI* cls = GetRTTI(); cls != nullptr; cls = cls->GetBaseClassPtr()) {
    for (const CRTTIField* field : cls->GetFields()) {
      const ERTTIType type = field->GetType();
      if (type != RTTI_TYPE_EMBEDDED_OBJECT && type != RTTI_TYPE_EMBEDDED_OBJECT_VECTOR) continue;
      kvl::string_base<char> value;
      if (SpawnContext::CalculateVirtualFieldValue(field->GetNameRef(), own, chain, value, false) ==
          SpawnContext::ELEMENT_VALUE)
        return true;
    }
  }
  return false;
}

void CEntity::CallOnResolvePrefab(const SpawnContext& spawn, const PrefabResolveContext& resolve) {
  if (m_Prefab != nullptr && m_Prefab->IsClassFlag(Prefab::kClassFlagSkipResolvePrefab)) return;
  // Growing walk: components a resolution appends are resolved in the same walk.
  for (unsigned i = 0; i < GetComponentCount(); ++i)
    if (CComponent* component = GetComponentAt(i)) component->OnResolvePrefab(spawn, resolve);
}

void CEntity::SyncSimpleSynchronizersPropagate() {
  // Preview links come from prefab data and may form a loop (A previews B, B previews A, or a
  // child previews its parent): an entity already being synchronised on this thread is not
  // entered again.
  thread_local std::vector<const CEntity*> inProgress;
  if (std::find(inProgress.begin(), inProgress.end(), this) != inProgress.end()) {
    SC_LOG_ERROR("CEntity: preview links of entity {:#x} loop back to it; synchroniser refresh not repeated",
                 static_cast<std::uint64_t>(GetHandle()));
    return;
  }
  inProgress.push_back(this);
  struct PopOnExit {
    ~PopOnExit() { inProgress.pop_back(); }
  } popOnExit;
  // The entity previewed in this one's place is brought up to date first.
  CEntity* previewed = IEditorSequencePreviewable::GetPreviewableEntity(CPointer<CEntity>(this));
  if (previewed != nullptr && previewed != this) previewed->SyncSimpleSynchronizersPropagate();
  // Stable walks: a component that removes itself leaves the former last entry in its
  // place, which must be visited rather than skipped.
  const auto stableWalk = [this](auto&& visit) {
    for (unsigned i = 0; i < m_Components.size();) {
      const ListEntry entry = m_Components[i];
      if (auto* component = static_cast<CComponent*>(entry.Resolve())) visit(component);
      if (i < m_Components.size() && m_Components[i] == entry) ++i;
    }
  };
  const CRTTIManager* manager = GetRTTIManager();
  const CRTTI* synchronizer = manager != nullptr ? manager->FindClass("CoSimpleMeshSynchronizer") : nullptr;
  if (synchronizer != nullptr)
    stableWalk([synchronizer](CComponent* c) {
      if (c->GetRTTI()->FromClass(synchronizer)) c->ReinitializeEditor();
    });
  stableWalk([](CComponent* c) {
    if (CEntity* child = c->CastToEntity()) child->SyncSimpleSynchronizersPropagate();
  });
}

}  // namespace cbs
