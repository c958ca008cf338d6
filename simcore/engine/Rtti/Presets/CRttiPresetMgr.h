#pragma once
// CRttiPresetMgr: the one owner of every class's presets, by class descriptor, and of the
// variant list (suffixes of alternative preset files; variant 0 is the base file). Least
// form: registered class presets and the variant settings; finding and reading preset files
// comes with the preset file reader (a class without registered presets has none).
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CRTTI;
class CRttiClassPresets;

class CRttiPresetMgr {
 public:
  CRttiPresetMgr() = default;
  CRttiPresetMgr(const CRttiPresetMgr&) = delete;
  CRttiPresetMgr& operator=(const CRttiPresetMgr&) = delete;
  ~CRttiPresetMgr();

  // Unloads every class's presets and empties the suffix and active-variant lists.
  void Reset();
  // For the caller to fill.
  std::vector<std::string>& GetVariantSuffixes() { return m_VariantSuffixes; }
  std::vector<int>& GetActiveVariants() { return m_ActiveVariants; }
  // Number of suffixes + 1.
  unsigned GetVariantCount() const { return static_cast<unsigned>(m_VariantSuffixes.size()) + 1; }
  // True for 0 and for the numbers in the active-variant list.
  bool IsVariantActive(int variant) const;

  // The class's presets; null for null or a class without any. `load` would read the class's
  // preset files first; no file reader exists yet, so it finds what was registered.
  CRttiClassPresets* GetClassPresets(const CRTTI* cls, bool load);
  // The same without ever loading.
  CRttiClassPresets* FindClassPresets(const CRTTI* cls);
  // Registers presets that the caller keeps owning (they must name their class); false for
  // null, a null class or a class that has presets already.
  bool AddClassPresets(CRttiClassPresets* presets);
  // Forgets the presets without destroying them; nothing for null or unregistered ones.
  void RemoveClassPresets(CRttiClassPresets* presets);
  void UnloadAllPresets();

 private:
  mutable std::recursive_mutex m_Lock;
  std::map<const CRTTI*, CRttiClassPresets*> m_ClassPresets;
  bool m_NotOwner = false;
  std::vector<std::string> m_VariantSuffixes;
  std::vector<int> m_ActiveVariants;
};

// The process-wide preset manager (made on first use).
CRttiPresetMgr* GetRttiPresetMgr();
