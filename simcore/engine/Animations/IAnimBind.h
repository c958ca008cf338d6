#pragma once
// IAnimBind, least form: an animation binding of a model as the model's per-frame update
// sees it. The legacy binding (sequence banks, players, slots) comes with the animation
// runtime; AnimBind is the least binding a model makes from a sequence bank.
#include "simcore/engine/Animations/TAnimId.h"

struct mtx34;

class IAnimBind {
 public:
  IAnimBind() = default;
  IAnimBind(const IAnimBind&) = delete;
  IAnimBind& operator=(const IAnimBind&) = delete;
  virtual ~IAnimBind() = default;

  // Whether a player has something pending.
  virtual bool IsActive() const = 0;
  // Whether the model leaves the update list once the binding is idle (the default).
  virtual bool UnregistersWhenIdle() const { return true; }
  // Whether the binding asks for an update this frame.
  virtual bool WantsUpdate() const = 0;
  // The time the next evaluation advances by (seconds).
  virtual void SetFrameTime(float seconds) = 0;
  // Forgets an evaluated result that was not applied yet.
  virtual void ClearPendingApply() {}
  // Whether the binding animates mesh element `element`.
  virtual bool AnimatesElement(unsigned) const { return false; }
  // Writes the element's animated local transform into `local`; leaves it unchanged for an
  // element the binding does not animate.
  virtual void ApplyToElement(unsigned, mtx34&) const {}
  // Starts or stops animating one element.
  virtual void SetElementAnimated(unsigned, bool) {}
  // Whether the binding has a player (something was played through it).
  virtual bool HasPlayer() const { return false; }
  // Evaluates, applies and processes events for a step of `seconds` at once.
  virtual void CompleteUpdate(float) {}
  // Makes the default animation slot.
  virtual void CreateDefaultSlot() {}
  // The id of the named animation; INVALID when unknown.
  virtual TAnimId GetAnimationId(const char*) const { return TAnimId::INVALID; }
  // Length in seconds; 0 for INVALID or an unknown id.
  virtual float GetAnimLength(TAnimId) const { return 0.f; }
  // Writes the binding's state to the log.
  virtual void Dump() const {}
};
