#include "simcore/engine/Rtti/Presets/CRttiClassPresets.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/basekit/compat/Crt.h"
#include "simcore/engine/Rtti/Presets/CRttiPresetMgr.h"

void CRttiClassPresets::AddGroup(std::unique_ptr<CRttiPresetGroup> group) {
  if (group == nullptr) return;
  const std::string name = group->GetName();
  m_Groups[name] = std::move(group);
}

CRttiPresetGroup* CRttiClassPresets::FindGroup(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto it = m_Groups.find(name);
  return it != m_Groups.end() ? it->second.get() : nullptr;
}

template <class NameOf>
PresetId CRttiClassPresets::Encode(NameOf&& presetNameOf) const {
  const long long radixV = static_cast<long long>(GetRttiPresetMgr()->GetVariantCount()) + 1;
  long long multiplier = 1;
  long long sum = 0;
  for (const auto& [name, group] : m_Groups) {
    const std::string preset = presetNameOf(*group);
    int a = 0;
    int b = -1;
    group->GetPresetVariant(preset.c_str(), a, b);
    const long long c = group->GetVariantPresetsCount(a);
    // Wrapping arithmetic: the radices of a class are kept small enough by its files.
    sum = static_cast<long long>(static_cast<unsigned long long>(sum) +
                                 static_cast<unsigned long long>(multiplier) * static_cast<unsigned long long>(a) +
                                 static_cast<unsigned long long>(multiplier) * static_cast<unsigned long long>(radixV) *
                                     static_cast<unsigned long long>(b + 1));
    multiplier = static_cast<long long>(static_cast<unsigned long long>(multiplier) *
                                        static_cast<unsigned long long>(radixV) * static_cast<unsigned long long>(c + 1));
  }
  return PresetId(sum);
}

void CRttiClassPresets::Preprocess() {
  for (auto& [name, group] : m_Groups) group->NumberVariantPresets();
  bool anyDefault = false;
  for (const auto& [name, group] : m_Groups) anyDefault = anyDefault || group->HasDefaultPreset();
  if (!anyDefault) return;
  m_DefaultPresetId = Encode([](const CRttiPresetGroup&) { return std::string(); });
}

namespace {

// Token pairs in text order; the first pair of a group name wins where they are looked up.
std::vector<std::pair<std::string_view, std::string_view>> PresetTokenPairs(const char* text) {
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  const std::string_view all(text);
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t groupEnd = all.find(';', at);
    if (groupEnd == std::string_view::npos) break;  // a group name without a preset ends the text
    std::size_t presetEnd = all.find(';', groupEnd + 1);
    if (presetEnd == std::string_view::npos) presetEnd = all.size();
    const std::string_view group = all.substr(at, groupEnd - at);
    const std::string_view preset = all.substr(groupEnd + 1, presetEnd - groupEnd - 1);
    if (!group.empty() && !preset.empty()) pairs.emplace_back(group, preset);
    at = presetEnd + 1;
  }
  return pairs;
}

}  // namespace

PresetId CRttiClassPresets::ConvertToId(const char* tokens) const {
  if (tokens == nullptr || tokens[0] == '\0') return PresetId();
  const auto pairs = PresetTokenPairs(tokens);
  return Encode([&pairs](const CRttiPresetGroup& group) {
    const char* name = group.GetName();
    const std::size_t length = std::strlen(name);
    for (const auto& [g, p] : pairs) {
      if (g.size() == length && crt::_strnicmp(g.data(), name, length) == 0) {
        const std::string preset(p);
        const char* resolved = group.ResolveAlias(preset.c_str());
        return std::string(resolved != nullptr ? resolved : "");
      }
    }
    return std::string();
  });
}
