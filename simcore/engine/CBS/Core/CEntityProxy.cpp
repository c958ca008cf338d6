// The entity's side of its game-object proxy.
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace cbs {

void CEntity::InitProxyIGSObject(CoIGSObjectProxy* proxy) { m_ProxyComponent = ListEntry(proxy); }

IGSObject* CEntity::GetProxyIGSObject() const {
  const auto* proxy = dynamic_cast<const CoIGSObjectProxy*>(m_ProxyComponent.Resolve());
  return proxy != nullptr ? proxy->GetIGSObject() : nullptr;
}

bool CEntity::LoadField(const CRTTIField* field, std::uint8_t storedType, fs::ifile& in, IPtrResolver& resolver,
                        bool notify) {
  if (field == nullptr) return false;
  const ERTTIType kind = field->GetType();
  // Narrower than the reflection core's own pairs: the entity takes no raw-pointer selectors.
  const bool same = kind == storedType || (kind == RTTI_TYPE_PTRLIST && storedType == RTTI_TYPE_PTRVECTOR) ||
                    (kind == RTTI_TYPE_PTRVECTOR && storedType == RTTI_TYPE_PTRLIST) ||
                    (kind == RTTI_TYPE_TAG && storedType == RTTI_TYPE_STRING);
  if (same) {
    field->Load(this, in, resolver, notify);
    if (notify) OnFieldChanged(field, true);
    return true;
  }
  const bool scriptPointer = (kind == RTTI_TYPE_OBJPTR && storedType == RTTI_TYPE_PTR) ||
                             (kind == RTTI_TYPE_OBJPTRVECTOR && storedType == RTTI_TYPE_PTRVECTOR);
  if (!scriptPointer) return false;
  // Saved while the value lived on the game object: it loads there. Without that object or
  // its field the caller skips the record rather than reading it into nothing.
  CRTTIObject* object = GetProxyIGSObject();
  const CRTTIField* target = object != nullptr ? object->GetRTTI()->FindField(field->GetName()) : nullptr;
  if (target == nullptr) {
    SC_LOG_WARNING("CEntity::LoadField: '{}' belongs to the game object, which {} (guid {:#x}); skipped",
                   field->GetName(), object == nullptr ? "the entity lacks" : "has no such field", m_Guid);
    return false;
  }
  return object->LoadField(target, storedType, in, resolver, notify);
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
