#pragma once
// A typed tracking pointer to an object derived from ISharedObjectTS: it reads null once
// the object is destroyed. It does not keep the object alive.
#include "platform/basekit/shared/ISharedObjectTS.h"

template <class T>
class SmartPtrTS : public BaseSmartPtrTS {
 public:
  SmartPtrTS() = default;
  // Tracks `object`; null tracks nothing.
  explicit SmartPtrTS(T* object) : BaseSmartPtrTS(object, object) {}

  // The object, or null once it is gone.
  T* Get() const { return static_cast<T*>(GetTarget()); }
};
