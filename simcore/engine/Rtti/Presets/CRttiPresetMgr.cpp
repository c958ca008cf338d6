#include "simcore/engine/Rtti/Presets/CRttiPresetMgr.h"

#include <algorithm>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Presets/CRttiClassPresets.h"

CRttiPresetMgr::~CRttiPresetMgr() { UnloadAllPresets(); }

void CRttiPresetMgr::Reset() {
  UnloadAllPresets();
  m_VariantSuffixes.clear();
  m_ActiveVariants.clear();
}

bool CRttiPresetMgr::IsVariantActive(int variant) const {
  return variant == 0 || std::find(m_ActiveVariants.begin(), m_ActiveVariants.end(), variant) != m_ActiveVariants.end();
}

CRttiClassPresets* CRttiPresetMgr::FindClassPresets(const CRTTI* cls) {
  std::lock_guard lock(m_Lock);
  const auto it = m_ClassPresets.find(cls);
  return it != m_ClassPresets.end() ? it->second : nullptr;
}

CRttiClassPresets* CRttiPresetMgr::GetClassPresets(const CRTTI* cls, bool /*load*/) {
  if (cls == nullptr) return nullptr;
  return FindClassPresets(cls);
}

bool CRttiPresetMgr::AddClassPresets(CRttiClassPresets* presets) {
  if (presets == nullptr || presets->GetClass() == nullptr) return false;
  std::lock_guard lock(m_Lock);
  m_NotOwner = true;
  return m_ClassPresets.emplace(presets->GetClass(), presets).second;
}

void CRttiPresetMgr::RemoveClassPresets(CRttiClassPresets* presets) {
  if (presets == nullptr || presets->GetClass() == nullptr) return;
  std::lock_guard lock(m_Lock);
  const auto it = m_ClassPresets.find(presets->GetClass());
  if (it != m_ClassPresets.end() && it->second == presets) m_ClassPresets.erase(it);
}

void CRttiPresetMgr::UnloadAllPresets() {
  std::lock_guard lock(m_Lock);
  if (!m_NotOwner)
    for (auto& [cls, presets] : m_ClassPresets) delete presets;
  m_ClassPresets.clear();
}

CRttiPresetMgr* GetRttiPresetMgr() {
  static CRttiPresetMgr s_Manager;
  return &s_Manager;
}
