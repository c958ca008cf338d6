#pragma once
// cbs::CSystemCallManagerGeneric: the face of a call manager that systems register their
// per-world system calls (handler + object, per call kind) with. Implemented by
// CSystemCallManager (final, so direct calls stay non-virtual).
#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

class ICallable;

class CSystemCallManagerGeneric {
 public:
  // A system-call handler: runs a system's per-frame work for one world and call kind.
  using SystemHandler = void (*)(void* object, WorldIndex world, Call::TYPE kind);

  virtual ~CSystemCallManagerGeneric() = default;
  // Registers or replaces the system call (callable, handler) of a world and kind; ignored
  // (logged) for a world outside 0..63 or a bad kind.
  virtual void AddSystemCall(WorldIndex world, ICallable* callable, void* object, const SystemHandler& handler,
                             Call::TYPE kind) = 0;
  // Marks it removed; nothing when the callable never registered one.
  virtual void RemoveSystemCall(WorldIndex world, ICallable* callable, void* object, const SystemHandler& handler,
                                Call::TYPE kind) = 0;

 protected:
  CSystemCallManagerGeneric() = default;
  CSystemCallManagerGeneric(const CSystemCallManagerGeneric&) = default;
  CSystemCallManagerGeneric& operator=(const CSystemCallManagerGeneric&) = default;
};

}  // namespace cbs
