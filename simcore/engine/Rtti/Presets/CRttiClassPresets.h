#pragma once
// CRttiClassPresets: the preset groups of one reflected class and the translation of a preset
// choice between its text form (token string "group;preset;group;preset") and its PresetId.
// Owns its groups. Least form: groups, numbering and the id encoding; applying presets and
// the other id forms come with the preset files.
#include <map>
#include <memory>
#include <string>

#include "simcore/engine/CBS/Spawners/PresetId.h"
#include "simcore/engine/Rtti/Presets/CRttiPresetGroup.h"

class CRTTI;

class CRttiClassPresets {
 public:
  CRttiClassPresets() = default;
  CRttiClassPresets(const CRttiClassPresets&) = delete;
  CRttiClassPresets& operator=(const CRttiClassPresets&) = delete;
  virtual ~CRttiClassPresets() = default;

  const CRTTI* GetClass() const { return m_Class; }
  void SetClass(const CRTTI* cls) { m_Class = cls; }
  // Takes the group under its name, replacing (and destroying) a group of that name.
  void AddGroup(std::unique_ptr<CRttiPresetGroup> group);
  // Exact name; null when none.
  CRttiPresetGroup* FindGroup(const char* name) const;
  // After the presets are read: numbers each group's presets per variant and works out the
  // default choice.
  void Preprocess();

  // The id of a token string: 0 for null or empty text; otherwise every group takes the
  // preset its token names (group names ignoring case, the first token of a group wins) or,
  // without a token, its default preset. A name that is no preset counts as none.
  PresetId ConvertToId(const char* tokens) const;
  // The id of every group's default preset; 0 when no group has one.
  PresetId GetDefaultPresetID() const { return m_DefaultPresetId; }

 private:
  // Each group contributes a variant digit (radix: variant count + 1) and a preset digit
  // (radix: the group's presets of that variant + 1, 0 meaning none), in group-name order.
  template <class NameOf>
  PresetId Encode(NameOf&& presetNameOf) const;

  const CRTTI* m_Class = nullptr;
  std::map<std::string, std::unique_ptr<CRttiPresetGroup>> m_Groups;  // byte-wise name order
  PresetId m_DefaultPresetId;
};
