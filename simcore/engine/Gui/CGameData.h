#pragma once
// gui::CGameData, least form: a reflected object of the game's data that the GUI binds to.
// The game hands one root object to the GUI manager (CManager::SetGameData); the objects it
// reaches through reflected raw-pointer fields form the game-data graph.
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

namespace gui {

class CGameData : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(gui::CGameData)

 public:
  CGameData() = default;
  ~CGameData() override = default;
};

}  // namespace gui
