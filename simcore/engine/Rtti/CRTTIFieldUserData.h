#pragma once
// User-data fields: four 32-bit words whose meaning each material's user-data layout
// gives. Every value form is the uint4 value field's; the field also lists the layout ids
// that apply to the object holding it.
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"

class CRTTIFieldUserData : public CRTTIFieldTyped<uint4> {
 public:
  CRTTIFieldUserData() = default;
  CRTTIFieldUserData(const CRTTIFieldUserData&) = default;

  // Appends the layout ids of a mesh-render component's materials, in order; any other
  // object adds nothing.
  void GetUserDataLayoutIds(const CRTTIObject* obj, kvl::vector<unsigned char>& ids) const override;
};
