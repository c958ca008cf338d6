#pragma once
// A reflected object that thread-safe tracking pointers (BaseSmartPtrTS) may refer to: when
// it dies, every such pointer is cleared before its reflected part goes away.
#include "platform/basekit/shared/ISharedObjectTS.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

class CSharedRTTIObject : public CRTTIObject, public ISharedObjectTS {
 public:
  CSharedRTTIObject() = default;
  // The copy starts without trackers; those of the source stay with it.
  CSharedRTTIObject(const CSharedRTTIObject& other) : CRTTIObject(other), ISharedObjectTS(other) {}
  CSharedRTTIObject& operator=(const CSharedRTTIObject& other) {
    ISharedObjectTS::operator=(other);
    return *this;
  }
  // Clears every tracking pointer first.
  ~CSharedRTTIObject() override;
};
