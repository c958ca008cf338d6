#pragma once
// SpawnContext: what a prefab spawn in progress carries. Least form: the start transform and
// the chain of prefab entity components that led to the spawn, outermost first.
#include <cstdint>
#include <span>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Spawners/PresetId.h"

class CRTTI;

namespace cbs {
class CPcidPath;
class PrefabEntityComponent;
}

class SpawnContext {
 public:
  // Where a field value worked out along a nesting path came from.
  enum EFieldModification : std::uint32_t {
    NONE = 0,           // no value found
    ELEMENT_VALUE = 1,  // a prefab element sets it itself
    PRESET_VALUE = 2,   // a preset of a prefab class gives it
    DEFAULT_VALUE = 3,  // the class default
  };

  const mtx34& GetTransform() const { return m_Transform; }
  void SetTransform(const mtx34& transform) { m_Transform = transform; }
  // Outermost first; entries may be null.
  const kvl::vector<const cbs::PrefabEntityComponent*>& GetParentPrefabEntityComponents() const { return m_Chain; }
  void PushParentPrefabEntityComponent(const cbs::PrefabEntityComponent* component) { m_Chain.push_back(component); }

  // The initial value text of the named field from the prefab components (outermost first):
  // the first component that holds a value for it. False (out untouched) when none does.
  static bool CalculateInitialFieldValue(std::span<const cbs::PrefabEntityComponent* const> components,
                                         const char* fieldName, kvl::string_base<char>& out);

  // The preset id of a presets text for a class, through the preset manager's class presets;
  // 0 for a null text or a class without presets.
  static PresetId ConvertToPresetsId(const CRTTI& cls, const char* presets);

  // The value of a field reached through virtual fields along `ancestry` (outermost first):
  // starts at the last entry with `fieldName` and the last id of `path`, then follows the
  // virtual-field bindings outwards (never to entry 0, stopping at the first level that does
  // not bind the current name and id). The outermost level holding a value wins and writes
  // `out`. NONE (out untouched) when none does; entries may be null (a null entry ends the walk).
  static EFieldModification CalculateVirtualFieldValue(const kvl::pstring& fieldName, const cbs::CPcidPath& path,
                                                       std::span<const cbs::PrefabEntityComponent* const> ancestry,
                                                       kvl::string_base<char>& out, bool loadPresets);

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
