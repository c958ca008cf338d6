#include "simcore/engine/CBS/Core/EntityDebugInfo.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/basekit/hash/Guid.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/Tools.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Prefab/SpawnContext.h"

namespace cbs {

namespace {

const PrefabEntityComponent* DebugElementOf(const CEntity& entity) {
  return dynamic_cast<const PrefabEntityComponent*>(entity.GetPrefabElement());
}

void DebugAppend(kvl::string_base<char>& out, const std::string& text) {
  out.append(text.c_str(), static_cast<std::uint32_t>(text.size()));
}

void DebugAppend(kvl::string_base<char>& out, const char* text) { out.append(text); }

// "[x y z]" with four decimals and every space turned into a comma.
std::string DebugPositionText(const mtx34& m) {
  const kvl::string_base<char> converted = Tools::ConvertVec3ToString(m.get_translation());
  std::string text(converted.c_str(), converted.length());
  for (char& c : text)
    if (c == ' ') c = ',';
  return text;
}

// Root ancestor first.
std::vector<const CEntity*> DebugAncestry(const CEntity* entity) {
  std::vector<const CEntity*> chain;
  for (const CEntity* e = entity; e != nullptr; e = e->GetEntity()) chain.push_back(e);
  return {chain.rbegin(), chain.rend()};
}

}  // namespace

const kvl::string_base<char>& CEntity::GetLocalName() const {
  static const kvl::string_base<char> s_Empty;
  const PrefabEntityComponent* element = DebugElementOf(*this);
  return element != nullptr ? element->GetName() : s_Empty;
}

kvl::string_base<char> CEntity::GetDebugInfo(bool withGuid) const {
  kvl::string_base<char> out;
  const PrefabEntityComponent* element = DebugElementOf(*this);
  if (element != nullptr && !element->GetName().empty())
    DebugAppend(out, fmt::format("[name:{}]", element->GetName().c_str()));
  const Prefab* prefab = GetPrefab();
  if (prefab != nullptr)
    DebugAppend(out, fmt::format("[{}{}]", prefab->GetClassNameA(), Prefab::PREFAB_FILE_EXT));
  else
    DebugAppend(out, "[<no prefab>]");
  if (IsDefaultPlaceholder())
    DebugAppend(out, fmt::format("[missing prefab: {}]",
                                element != nullptr ? element->GetPrefabName().c_str() : "unknown - no PEC"));
  // CEntity itself has no presets text; derived entity classes may.
  if (const char* presets = GetPresetsData(); presets != nullptr && presets[0] != '\0')
    DebugAppend(out, fmt::format("[preset:{}]", presets));
  if (withGuid) DebugAppend(out, fmt::format("[guid:{:016X}]", GetGuid()));
  return out;
}

void GetEntityDebugHierarchyPath(const CEntity* entity, kvl::string_base<char>& out) {
  if (entity == nullptr) return;
  for (const CEntity* e : DebugAncestry(entity)) {
    if (!out.empty() && e->GetEntity() != nullptr) DebugAppend(out, " . ");
    const kvl::string_base<char>& name = e->GetLocalName();
    if (!name.empty())
      out.append(name.c_str());
    else if (e->GetPrefab() != nullptr)
      DebugAppend(out, fmt::format("({})", e->GetPrefab()->GetClassNameA()));
    else
      DebugAppend(out, "<ERROR>");
  }
}

kvl::string_base<char> CEntity::GetDebugDescription() const {
  kvl::string_base<char> out = GetEntityDebugInfoString(this);
  DebugAppend(out, "\n");
  return out;
}

kvl::string_base<char> GetEntityDebugInfoString(const CEntity* entity) {
  if (entity == nullptr) return kvl::string_base<char>("<INVALID ENTITY POINTER>");
  const PrefabEntityComponent* element = DebugElementOf(*entity);
  kvl::string_base<char> out;
  DebugAppend(out, fmt::format("Name: \"{}\"\n", entity->GetLocalName().c_str()));
  if (entity->GetPrefab() != nullptr)
    DebugAppend(out, fmt::format("Prefab: \"{}\"\n", entity->GetPrefab()->GetClassNameA()));
  else
    DebugAppend(out, "Prefab: <ERROR>\n");
  DebugAppend(out, fmt::format("GUID: \"{}\"\n", guid::ToString(entity->GetGuid()).c_str()));
  DebugAppend(out, fmt::format("Location: {}\n", DebugPositionText(entity->GetWorldXform())));
  const kvl::string_base<char> storagePath =
      ps::CStorage::GetInstance().ToStringPath(CPointer<CEntity>(entity), ps::IStorage::Debug);
  DebugAppend(out, fmt::format("Storage path: {}\n", storagePath.c_str()));
  if (element != nullptr) {
    DebugAppend(out, fmt::format("MoveToDynamicRoot: {}\n", element->GetMoveToDynamicRoot()));
    DebugAppend(out, fmt::format("AlwaysSpawned: {}\n", element->GetAlwaysSpawned()));
  } else {
    DebugAppend(out, "PrefabEntityComponent: nullptr\n");
  }
  DebugAppend(out, "Hierarchy: ");
  GetEntityDebugHierarchyPath(entity, out);
  DebugAppend(out, "\n");
  DebugAppend(out, "PCID path: ");
  for (const CEntity* e : DebugAncestry(entity)) {
    if (e->GetEntity() != nullptr) DebugAppend(out, "/");
    if (const PrefabEntityComponent* pec = DebugElementOf(*e))
      pec->GetPreservedPath().AppendString(out);
    else
      DebugAppend(out, "<null pec>");
  }
  DebugAppend(out, fmt::format("\nState: {}\n", static_cast<int>(entity->GetActivityState())));
  return out;
}

void GetPECHierarchyPath(std::span<const PrefabEntityComponent* const> chain, unsigned start,
                         kvl::string_base<char>& out) {
  for (std::size_t i = start; i < chain.size(); ++i) {
    const PrefabEntityComponent* pec = chain[i];
    if (pec == nullptr) {
      DebugAppend(out, "<null pec>");
      continue;
    }
    if (!out.empty()) DebugAppend(out, " . ");
    if (!pec->GetName().empty())
      out.append(pec->GetName().c_str());
    else
      DebugAppend(out, fmt::format("({})", pec->GetPrefabName().c_str()));
  }
}

void GetPCIDHierarchyPath(std::span<const PrefabEntityComponent* const> chain, unsigned start,
                          kvl::string_base<char>& out) {
  for (std::size_t i = start; i < chain.size(); ++i) {
    const PrefabEntityComponent* pec = chain[i];
    if (pec == nullptr) {
      DebugAppend(out, "<null pec>");
      continue;
    }
    if (!out.empty()) DebugAppend(out, "/");
    pec->GetPreservedPath().AppendString(out);
  }
}

kvl::string_base<char> GetSpawnContextDebugInfoString(const SpawnContext& context) {
  const kvl::vector<const PrefabEntityComponent*>& chain = context.GetParentPrefabEntityComponents();
  kvl::string_base<char> out;
  if (!chain.empty() && chain.back() != nullptr) {
    DebugAppend(out, fmt::format("(Name: \"{}\")\n)", chain.back()->GetName().c_str()));
    DebugAppend(out, fmt::format("(Prefab: \"{}\"\n)", chain.back()->GetPrefabName().c_str()));
  }
  DebugAppend(out, fmt::format("Start position: {}\n", DebugPositionText(context.GetTransform())));
  const std::span<const PrefabEntityComponent* const> view(chain.data(), chain.size());
  DebugAppend(out, "Hierarchy: ");
  // The chain operations see the label already written, so their first entry gets its
  // separator too (" . door", "/3").
  GetPECHierarchyPath(view, 0, out);
  DebugAppend(out, "\n");
  DebugAppend(out, "PCID path: ");
  GetPCIDHierarchyPath(view, 0, out);
  DebugAppend(out, "\n");
  return out;
}

}  // namespace cbs
