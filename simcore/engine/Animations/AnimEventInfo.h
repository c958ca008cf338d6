#pragma once
// AnimEventInfo, least form: one event an animation binding reports to its owner after an
// evaluation. Type 3 executes the actions of its key, type 4 stops them.
#include <cstdint>

#include "simcore/engine/Animations/TAnimId.h"

struct AnimEventInfo {
  static constexpr int kExecuteActions = 3;
  static constexpr int kStopActions = 4;

  int m_Type = 0;
  int m_ActionKey = 0;
  std::uint16_t m_Param = 0;
  TAnimId m_AnimId;
  const void* m_Instance = nullptr;  // instance data identifying the playing animation
  float m_Blend = 0.f;
  unsigned m_Extra = 0;  // the action set's extra value
};
