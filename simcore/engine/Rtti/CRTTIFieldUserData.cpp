#include "simcore/engine/Rtti/CRTTIFieldUserData.h"

#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

void CRTTIFieldUserData::GetUserDataLayoutIds(const CRTTIObject* obj, kvl::vector<unsigned char>& ids) const {
  const auto* mesh = dynamic_cast<const ICoMeshRender*>(obj);
  if (!mesh) return;
  const kvl::vector<unsigned char> layouts = mesh->GetUserDataLayouts();
  for (unsigned i = 0; i < layouts.size(); ++i) ids.push_back(layouts[i]);
}
