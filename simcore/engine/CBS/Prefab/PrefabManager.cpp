// cbs::Prefab operations that need the entity-interface types.
#include <cstring>
#include <typeinfo>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"

namespace cbs {

namespace {

// The entity's transmitter for a prefab-declared pipe; null while the entity has no pipe
// set of its own or the set holds no transmitter for the id.
msg::MessageTransmitterPipe* PmEntityPipe(const CEntity& entity, msg::MessagePipeId id) {
  const auto* set = dynamic_cast<const msg::DynamicMessagePipeSet*>(&entity.GetMessagePipeSet());
  return set != nullptr ? set->GetMessagePipeTransmitter(id) : nullptr;
}

}  // namespace

const PrefabEntityComponent* Prefab::FindPrefabEntityComponent(CPcidPathView rest) const {
  const PrefabEntityComponent* best = nullptr;
  std::uint32_t bestLength = 0;
  for (const PrefabElement* element : m_Components) {
    if (element == nullptr || typeid(*element) != typeid(PrefabEntityComponent)) continue;
    const auto* pec = static_cast<const PrefabEntityComponent*>(element);
    const CPcidPath& preserved = pec->GetPreservedPath();
    const pcid_t ownId = pec->GetPcId();
    const CPcidPathView match = preserved.Empty() ? CPcidPathView(&ownId, 1) : preserved.ToView();
    // Strictly longer only: the first of equally long matches stays.
    if (match.Length() > bestLength && rest.StartsWith(match)) {
      best = pec;
      bestLength = match.Length();
    }
  }
  return best;
}

bool Prefab::LinkInterfaceToEntity(EntityInterface& iface, const CEntity* entity) const {
  const CRTTI* cls = iface.GetRTTI();
  if (cls == nullptr || entity == nullptr) return false;
  const PrefabInterfaceInfo* record = nullptr;
  for (const PrefabInterfaceInfo& info : m_Interfaces)
    if (std::strcmp(info.interface_name.c_str(), cls->GetClassNameA()) == 0) {
      record = &info;
      break;
    }
  if (record == nullptr || record->interface_rtti == nullptr) return false;
  const CRTTI& iclass = *record->interface_rtti;

  // Properties: the interface's property fields pair, in order, with the prefab's fields
  // made for them, starting at the record's first index; a name that does not match means
  // the prefab changed since its interface was laid out.
  const FieldVector& prefabFields = GetFields();
  std::int64_t next = record->first_property_index_in_prefab_rtti;
  for (const CRTTIField* field : iclass.GetFields()) {
    const auto* property = dynamic_cast<const CRTTIFieldPIProperty*>(field);
    if (property == nullptr) continue;
    if (next < 0 || next >= static_cast<std::int64_t>(prefabFields.size())) return false;
    const CRTTIField* prefabField = prefabFields[static_cast<unsigned>(next++)];
    if (prefabField == nullptr || std::strcmp(prefabField->GetName(), property->GetName()) != 0) return false;
    property->Set(&iface, entity->GetProperty(kvl::string_const<char>(prefabField->GetName())));
  }

  // Message pipes: the k-th pipe field takes the entity's transmitter of the k-th id.
  unsigned pipeIndex = 0;
  for (const CRTTIField* field : iclass.GetFields()) {
    const auto* pipe = dynamic_cast<const CRTTIFieldPIMessagePipe*>(field);
    if (pipe == nullptr) continue;
    // An id list shorter than the pipe fields means the records were not laid out for this
    // class: refuse rather than read past it.
    if (pipeIndex >= record->pipe_ids.size()) return false;
    pipe->Set(&iface, PmEntityPipe(*entity, record->pipe_ids[pipeIndex++]));
  }

  // Virtual fields: each takes the prefab's field of its name and the entity.
  const CPointer<CEntity> handle(entity);
  for (const CRTTIField* field : iclass.GetFields()) {
    const auto* virtualField = dynamic_cast<const CRTTIFieldPIVirtualField*>(field);
    if (virtualField == nullptr) continue;
    const CRTTIField* target = FindField(virtualField->GetName());
    if (target == nullptr) return false;
    virtualField->Set(&iface, target);
    virtualField->SetEntity(&iface, handle);
  }
  return true;
}

}  // namespace cbs
