#pragma once
// AnimBankContainer, least form: what a legacy sequence bank holds for the objects that
// use it: its animations (name, id, file, start, end, rate) and, per action key, a list of
// (key, action) pairs. Real banks are read by the animation file loader; until then a bank
// is built from a description. Actions are borrowed: whoever builds the bank keeps them
// alive while it is open.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "simcore/engine/Animations/TAnimId.h"

class IAnimAction;

class AnimBankContainer {
 public:
  struct SAnim {
    std::string m_Name;
    std::string m_FileName;
    float m_Start = 0.f;
    float m_End = 0.f;
    float m_Rate = 1.f;  // frames per second of the animation's sequence
  };
  using ActionList = std::vector<std::pair<int, IAnimAction*>>;

  // Appends an animation; its id is its position.
  TAnimId AddAnim(SAnim anim) {
    m_Anims.push_back(std::move(anim));
    return TAnimId{static_cast<std::uint32_t>(m_Anims.size() - 1)};
  }
  void AddAction(int actionKey, int key, IAnimAction* action) { m_Actions[actionKey].emplace_back(key, action); }

  const std::vector<SAnim>& GetAnims() const { return m_Anims; }
  // The id of the animation named `name` (exact match); INVALID when none.
  TAnimId FindAnim(const char* name) const {
    if (!name) return TAnimId::INVALID;
    for (std::size_t i = 0; i < m_Anims.size(); ++i)
      if (m_Anims[i].m_Name == name) return TAnimId{static_cast<std::uint32_t>(i)};
    return TAnimId::INVALID;
  }
  // Null for an invalid or unknown id.
  const SAnim* GetAnim(TAnimId id) const { return id.m_Value < m_Anims.size() ? &m_Anims[id.m_Value] : nullptr; }
  // The action list of `actionKey`; null when the bank has none.
  const ActionList* FindActions(int actionKey) const {
    auto it = m_Actions.find(actionKey);
    return it == m_Actions.end() ? nullptr : &it->second;
  }

 private:
  std::vector<SAnim> m_Anims;
  std::map<int, ActionList> m_Actions;
};
