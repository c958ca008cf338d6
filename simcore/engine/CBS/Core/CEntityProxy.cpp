// The entity's side of its game-object proxy.
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace cbs {

void CEntity::InitProxyIGSObject(CoIGSObjectProxy* proxy) { m_ProxyComponent = ListEntry(proxy); }

IGSObject* CEntity::GetProxyIGSObject() const {
  const auto* proxy = dynamic_cast<const CoIGSObjectProxy*>(m_ProxyComponent.Resolve());
  return proxy != nullptr ? proxy->GetIGSObject() : nullptr;
}

void CEntity::OnProxyObjectFieldChanged(const CRTTIObject* /*object*/, const CRTTIField* field) {
  const CComponent* proxy = FindComponent(CoIGSObjectProxy::GetSTTI());
  if (proxy == nullptr) return;
  const PrefabElement* element = proxy->GetPrefabElement();
  const unsigned proxyId = element != nullptr ? static_cast<unsigned>(element->GetPcId()) : 0u;
  const CRTTI* cls = GetRTTI();
  if (cls == nullptr) return;
  kvl::vector<CRTTIField::SVirtualFieldDestination> targets;
  kvl::vector<CRTTIField::SVirtualFieldDestination> sources;
  for (const CRTTIField* virtualField : cls->GetFields()) {
    if (virtualField == nullptr || !virtualField->IsVirtual()) continue;
    targets.clear();
    virtualField->GetVirtualFieldDestinations(targets);
    for (const CRTTIField::SVirtualFieldDestination& target : targets) {
      if (target.m_Index != proxyId || target.m_Field == nullptr) continue;
      sources.clear();
      target.m_Field->GetVirtualFieldDestinations(sources);
      if (sources.size() == 1 && sources[0].m_Field == field && sources[0].m_Index == 0) {
        OnFieldChanged(virtualField, true);
        return;
      }
    }
  }
}

}  // namespace cbs
