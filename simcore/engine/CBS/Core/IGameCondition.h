#pragma once
// IGameCondition: the base of the conditions a designer embeds in a component (a sound's start
// conditions, say). The engine holds them in embedded-object fields but implements and calls
// none: game code derives the concrete conditions.
#include "simcore/engine/Rtti/CEmbeddedObject.h"

class IGameCondition : public CEmbeddedObject {
  QE_RTTI_DECLARE_CLASS(IGameCondition)

 public:
  IGameCondition() = default;
  IGameCondition(const IGameCondition&) = default;
  IGameCondition& operator=(const IGameCondition&) = default;
  ~IGameCondition() override = default;

  // Whether the condition holds for the object that embeds it; each condition decides.
  virtual bool IsFulfilled() const = 0;
};
