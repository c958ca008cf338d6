#include "simcore/engine/Rtti/Presets/CRttiPresetGroup.h"

#include <algorithm>

#include "platform/basekit/compat/Crt.h"

std::string CRttiPresetGroup::PresetKey(const char* name) {
  std::string key(name);
  for (char& ch : key)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return key;
}

CRttiPreset* CRttiPresetGroup::CreatePreset(const char* name, unsigned variant) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  // A second preset under a taken name would sit in its variant list without an owner and
  // shift the numbering the preset ids rely on.
  const std::string key = PresetKey(name);
  if (m_Presets.count(key) != 0) return nullptr;
  auto preset = std::make_unique<CRttiPreset>();
  preset->SetVariant(static_cast<int>(variant));
  preset->SetName(name);
  CRttiPreset* raw = preset.get();
  m_Presets.emplace(key, std::move(preset));
  std::vector<CRttiPreset*>& list = m_VariantsPresets[raw->GetVariant()];
  const auto at = std::lower_bound(list.begin(), list.end(), raw, [](const CRttiPreset* a, const CRttiPreset* b) {
    return crt::_stricmp(a->GetName(), b->GetName()) < 0;
  });
  list.insert(at, raw);
  return raw;
}

const char* CRttiPresetGroup::ResolveAlias(const char* name) const {
  if (name == nullptr || name[0] == '\0') return nullptr;
  const auto it = m_Aliases.find(name);
  return it != m_Aliases.end() ? it->second.c_str() : name;
}

void CRttiPresetGroup::SetAlias(const char* alias, const char* preset) {
  if (alias == nullptr || alias[0] == '\0' || preset == nullptr || preset[0] == '\0') return;
  m_Aliases[alias] = preset;
}

CRttiPreset* CRttiPresetGroup::FindPreset(const char* name) const {
  const char* resolved = ResolveAlias(name);
  if (resolved == nullptr) return nullptr;
  const auto it = m_Presets.find(PresetKey(resolved));
  return it != m_Presets.end() ? it->second.get() : nullptr;
}

void CRttiPresetGroup::GetPresetVariant(const char* preset, int& variant, int& variantIndex) const {
  variant = 0;
  variantIndex = -1;
  const CRttiPreset* found = preset != nullptr && preset[0] != '\0' ? FindPreset(preset) : m_DefaultPreset;
  if (found == nullptr) return;
  variant = found->GetVariant();
  variantIndex = found->GetVariantIndex();
}

const std::vector<CRttiPreset*>& CRttiPresetGroup::GetVariantPresets(int variant) const {
  static const std::vector<CRttiPreset*> kNone;
  const auto it = m_VariantsPresets.find(variant);
  return it != m_VariantsPresets.end() ? it->second : kNone;
}

unsigned CRttiPresetGroup::GetVariantPresetsCount(int variant) const {
  return static_cast<unsigned>(GetVariantPresets(variant).size());
}

void CRttiPresetGroup::NumberVariantPresets() {
  for (auto& [variant, list] : m_VariantsPresets)
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetVariantIndex(static_cast<int>(i));
}
