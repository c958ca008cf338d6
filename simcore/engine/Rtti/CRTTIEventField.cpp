#include "simcore/engine/Rtti/CRTTIEventField.h"

#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti::detail {

bool ValidateEventBinding(const CRTTIObject* obj, const CRTTIEventField* descriptor) {
  return obj && descriptor && obj->FromClass(descriptor->GetOwner());
}

bool ValidateEventBinding(const CRTTIObject* obj, const CRTTIEventHandler* descriptor) {
  return obj && descriptor && obj->FromClass(descriptor->GetOwner());
}

}  // namespace rtti::detail
