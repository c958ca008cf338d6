#include "simcore/engine/CBS/Core/CCoHierarchyLoadResolver.h"

#include <new>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

void CCoHierarchyLoadResolver::Add(cbs::CPointer<CoHierarchy> child, std::uint64_t parentUuid) {
  if (parentUuid == 0) return;
  m_Entries[static_cast<std::uint64_t>(child.GetHandle())] = parentUuid;
}

bool CCoHierarchyLoadResolver::Resolve(cbs::WorldIndex world) const {
  bool resolved = true;
  const CRTTIManager* manager = GetRTTIManager();
  for (const auto& [childHandle, parentUuid] : m_Entries) {
    CoHierarchy* child = cbs::CPointer<CoHierarchy>(static_cast<cbs::detail::Handle>(childHandle)).Get();
    cbs::CBaseObject* found = manager != nullptr && child != nullptr
                                  ? manager->FindBaseObjectByUuidEditor(world, parentUuid)
                                  : nullptr;
    auto* component = dynamic_cast<cbs::CComponentBase*>(found);
    cbs::CEntity* parent = component != nullptr ? component->CastToEntity() : nullptr;
    auto* root = parent != nullptr ? dynamic_cast<CoHierarchy*>(parent->GetRootXform()) : nullptr;
    if (root == nullptr) {
      resolved = false;
      continue;
    }
    child->AttachTo(root, true, -1);
  }
  return resolved;
}

CCoHierarchyLoadResolver* CreateCoHierarchyLoadResolver() { return new (std::nothrow) CCoHierarchyLoadResolver(); }

void DestroyCoHierarchyLoadResolver(CCoHierarchyLoadResolver* resolver) {
  if (resolver == nullptr) return;
  resolver->Clear();
  delete resolver;
}
