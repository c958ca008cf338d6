#pragma once
// cbs::PrefabEntityComponent: the prefab element that places an entity (usually another
// prefab) inside a prefab. Least form: the loader fills the public members; the entity core
// reads them through the getters (naming, GUIDs, debug texts).
#include <cstdint>
#include <utility>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Prefab/PrefabXformComponent.h"

namespace cbs {

class Prefab;

class PrefabEntityComponent : public PrefabXformComponent {
 public:
  static constexpr std::uint64_t kNoForcedGuid = ~std::uint64_t(0);

  pcid_t GetPcId() const override { return m_PcId; }
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const PrefabElement&) const override {
    return kvl::string_base<char>();
  }

  // The element's name inside its prefab; empty when unnamed.
  const kvl::string_base<char>& GetName() const { return m_Name; }
  // The name of the prefab the element instantiates.
  const kvl::pstring& GetPrefabName() const { return m_PrefabName; }
  // Ids from the nearest preserved ancestor down to this element.
  const CPcidPath& GetPreservedPath() const { return m_PreservedPath; }
  bool GetMoveToDynamicRoot() const { return m_MoveToDynamicRoot; }
  bool GetAlwaysSpawned() const { return m_AlwaysSpawned; }
  // The entity's own box does not count into its parent's.
  bool GetSeparateExtents() const { return m_SeparateExtents; }
  // kNoForcedGuid unless the element pins its entity's GUID.
  std::uint64_t GetForcedGuidField() const { return m_ForcedGuid; }
  // The prefab the element instantiates; null when it names none.
  Prefab* GetEntityPrefab() const { return m_EntityPrefab; }
  // The id of the component the entity attaches to: 0 none, 0xFFFFFFFF the parent entity.
  pcid_t GetParentComponent() const { return m_ParentComponent; }
  // The entity's local box as the prefab stored it; EMPTY when it stores none.
  aabb GetLocalExtents() const override { return m_LocalExtents; }
  // The parent skeleton element the entity hangs on; empty for none.
  const kvl::string_base<char>& GetElementName() const { return m_ElementName; }
  // The preset names the element picks for its entity ("group;preset;" pairs); empty for none.
  const kvl::string_base<char>& GetPresetNamesStr() const { return m_Presets; }

  // The value the element sets for the named field of its entity, as text.
  bool GetFieldValue(kvl::string_const<char> name, kvl::string_base<char>& out) const override {
    for (const auto& [field, value] : m_FieldValues)
      if (field == name.c_str()) {
        out = value;
        return true;
      }
    return false;
  }
  // Sets (or replaces) the element's own value of a field.
  void SetFieldValue(kvl::string_const<char> name, kvl::string_const<char> value) {
    for (auto& [field, text] : m_FieldValues)
      if (field == name.c_str()) {
        text = kvl::string_base<char>(value);
        return;
      }
    m_FieldValues.push_back({kvl::string_base<char>(name), kvl::string_base<char>(value)});
  }

  pcid_t m_PcId{};
  kvl::string_base<char> m_Name;
  kvl::pstring m_PrefabName;
  CPcidPath m_PreservedPath;
  bool m_MoveToDynamicRoot = false;
  bool m_AlwaysSpawned = false;
  bool m_IsEditorOnly = false;
  bool m_SeparateExtents = false;
  std::uint64_t m_ForcedGuid = kNoForcedGuid;
  Prefab* m_EntityPrefab = nullptr;
  pcid_t m_ParentComponent{};
  kvl::string_base<char> m_Presets;
  aabb m_LocalExtents = aabb::EMPTY;
  kvl::string_base<char> m_ElementName;

 private:
  kvl::vector<std::pair<kvl::string_base<char>, kvl::string_base<char>>> m_FieldValues;
};

}  // namespace cbs
