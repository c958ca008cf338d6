#pragma once
// cbs::CCallManagerGeneric: the face of a call manager that components register their
// single calls (handler + component, per call kind) with. CSystemCallManager is the one
// implementation; code that holds the concrete class calls it directly (it is final), so the
// per-frame dispatch pays no virtual call.
#include "simcore/engine/CBS/Core/Call.h"

namespace cbs {

class CComponent;
class CComponentBase;

class CCallManagerGeneric {
 public:
  // A single-call handler: runs one component's per-frame work.
  using SingleHandler = void (*)(CComponentBase* component);

  virtual ~CCallManagerGeneric() = default;
  // Registers (or brings back) the call of `handler` on `component` for `kind`. Ignored for a
  // null or dead component; a bad kind is logged and ignored.
  virtual void AddCall(CComponent* component, SingleHandler handler, Call::TYPE kind) = 0;
  // Marks that call removed; the same rejections as AddCall.
  virtual void RemoveCall(CComponent* component, SingleHandler handler, Call::TYPE kind) = 0;

 protected:
  CCallManagerGeneric() = default;
  CCallManagerGeneric(const CCallManagerGeneric&) = default;
  CCallManagerGeneric& operator=(const CCallManagerGeneric&) = default;
};

}  // namespace cbs
