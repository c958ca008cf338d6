#pragma once
// CRttiPresetGroup: the presets of one group of a class's fields, by name (case-insensitive),
// by variant (each list ordered by name ignoring case), with aliases and a default preset.
// Owns its presets. Least form: naming and numbering, what preset ids are built from; field
// values and applying them come with the preset files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Rtti/Presets/CRttiPreset.h"

class CRttiPresetGroup {
 public:
  CRttiPresetGroup() = default;
  CRttiPresetGroup(const CRttiPresetGroup&) = delete;
  CRttiPresetGroup& operator=(const CRttiPresetGroup&) = delete;
  virtual ~CRttiPresetGroup() = default;

  const char* GetName() const { return m_Name.c_str(); }
  void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }

  // A new preset of that name and variant, owned by the group; null (nothing added) for a
  // null or empty name or a name the group already has (ignoring case).
  CRttiPreset* CreatePreset(const char* name, unsigned variant);
  // The preset named (aliases resolved first, then ignoring case); null for a null or empty
  // name or none.
  CRttiPreset* FindPreset(const char* name) const;
  // The preset name an alias stands for (exact match); the name itself when it is no alias;
  // null for a null or empty name.
  const char* ResolveAlias(const char* name) const;
  // Nothing when either text is null or empty.
  void SetAlias(const char* alias, const char* preset);
  void SetDefaultPreset(CRttiPreset* preset) { m_DefaultPreset = preset; }
  bool HasDefaultPreset() const { return m_DefaultPreset != nullptr; }
  // Variant and variant index of the named preset (the default one for a null or empty name);
  // 0 and -1 when there is none.
  void GetPresetVariant(const char* preset, int& variant, int& variantIndex) const;
  // The presets of a variant in the group's order; empty for an unknown variant.
  const std::vector<CRttiPreset*>& GetVariantPresets(int variant) const;
  unsigned GetVariantPresetsCount(int variant) const;
  // Numbers each variant's presets by their place in that variant's list.
  void NumberVariantPresets();

 private:
  static std::string PresetKey(const char* name);

  std::string m_Name;
  std::map<std::string, std::unique_ptr<CRttiPreset>> m_Presets;  // by lower-cased name
  std::map<std::string, std::string> m_Aliases;
  std::map<int, std::vector<CRttiPreset*>> m_VariantsPresets;
  CRttiPreset* m_DefaultPreset = nullptr;
};
