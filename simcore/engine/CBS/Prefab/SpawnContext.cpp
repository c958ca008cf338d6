#include "simcore/engine/CBS/Prefab/SpawnContext.h"

#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/Presets/CRttiClassPresets.h"
#include "simcore/engine/Rtti/Presets/CRttiPresetMgr.h"

PresetId SpawnContext::ConvertToPresetsId(const CRTTI& cls, const char* presets) {
  if (presets == nullptr) return PresetId();
  const CRttiClassPresets* classPresets = GetRttiPresetMgr()->GetClassPresets(&cls, true);
  return classPresets != nullptr ? classPresets->ConvertToId(presets) : PresetId();
}

namespace {

// The one-level lookup of the virtual-field walk: the element's own value. Preset values
// would come next, but no class presets are loaded here.
bool ScVirtualLookup(const cbs::PrefabEntityComponent& level, const kvl::pstring& name, kvl::string_base<char>& out) {
  kvl::string_base<char> value;
  if (!level.GetFieldValue(name.as_const(), value)) return false;
  out = value;
  return true;
}

// The prefab's first virtual field that binds (name, id); null when none.
const cbs::Prefab::SVirtualField* ScFindBinding(const cbs::Prefab& prefab, const kvl::pstring& name, cbs::pcid_t id) {
  for (const cbs::Prefab::SVirtualField& field : prefab.GetVirtualFields())
    for (const cbs::Prefab::SVirtualFieldDestination& destination : field.destinations)
      if (destination.name == name && destination.id == static_cast<std::uint32_t>(id)) return &field;
  return nullptr;
}

}  // namespace

SpawnContext::EFieldModification SpawnContext::CalculateVirtualFieldValue(
    const kvl::pstring& fieldName, const cbs::CPcidPath& path,
    std::span<const cbs::PrefabEntityComponent* const> ancestry, kvl::string_base<char>& out, bool loadPresets) {
  (void)loadPresets;
  if (ancestry.empty() || ancestry.back() == nullptr) return NONE;
  EFieldModification result = NONE;
  const std::size_t last = ancestry.size() - 1;
  if (ScVirtualLookup(*ancestry[last], fieldName, out)) result = ELEMENT_VALUE;
  kvl::pstring name = fieldName;
  cbs::pcid_t id = path.Empty() ? cbs::pcid_t{} : path[path.Length() - 1];
  // Entry 0, the outermost descriptor, is never consulted.
  for (std::size_t index = last; index-- > 1;) {
    const cbs::PrefabEntityComponent* level = ancestry[index];
    if (level == nullptr || level->GetEntityPrefab() == nullptr) break;
    const cbs::Prefab::SVirtualField* binding = ScFindBinding(*level->GetEntityPrefab(), name, id);
    if (binding == nullptr) break;
    if (ScVirtualLookup(*level, binding->virtual_name, out)) result = ELEMENT_VALUE;
    name = binding->virtual_name;
    id = level->GetPcId();
  }
  return result;
}
