#pragma once
// CRttiPreset: one named preset of a preset group: the variant (preset file) it came from and
// its position among the group's presets of that variant. Least form: name and numbering; the
// field values it applies come with the preset files.
#include <string>

class CRttiPreset {
 public:
  CRttiPreset() = default;
  virtual ~CRttiPreset() = default;

  const char* GetName() const { return m_Name.c_str(); }
  void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }
  int GetVariant() const { return m_Variant; }
  void SetVariant(int variant) { m_Variant = variant; }
  // The position in the group's list of this variant; -1 until the class presets number it.
  int GetVariantIndex() const { return m_VariantIndex; }
  void SetVariantIndex(int index) { m_VariantIndex = index; }

 private:
  std::string m_Name;
  int m_Variant = 0;
  int m_VariantIndex = -1;
};
