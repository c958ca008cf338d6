#include "simcore/engine/CBS/Prefab/PrefabElement.h"

#include "simcore/engine/Rtti/CRTTIField.h"

namespace cbs {

bool PrefabElement::HasFieldValue(const CRTTIField* field) const {
  if (field == nullptr) return false;
  kvl::string_base<char> ignored;
  return GetFieldValue(kvl::string_const<char>(field->GetName()), ignored);
}

}  // namespace cbs
