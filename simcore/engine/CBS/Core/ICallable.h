#pragma once
// cbs::ICallable: what a call manager needs from the object that registers a system call.
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

class ICallable {
 public:
  virtual ~ICallable() = default;
  // The class of the callable's type; null when it has none.
  virtual const CRTTI* GetCallableRTTI() const = 0;
  // Told once, when its first system call is added.
  virtual void OnRegister() = 0;
  virtual bool WasRegistered() const = 0;
};

}  // namespace cbs
