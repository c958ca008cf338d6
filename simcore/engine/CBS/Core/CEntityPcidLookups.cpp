// Looking components and elements up inside an entity by their prefab element ids.
#include <algorithm>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"

namespace cbs {

namespace {

constexpr core::logger::LogCategory kPcidLookupFatal("Fatal");

// 0 for null or an object without prefab element.
pcid_t PcIdOfObject(const CComponentBase* object) {
  const PrefabElement* element = object != nullptr ? object->GetPrefabElement() : nullptr;
  return element != nullptr ? element->GetPcId() : pcid_t{0};
}

template <class Get>
CComponentBase* FindByPcId(unsigned count, Get&& get, pcid_t id, unsigned short* index) {
  for (unsigned i = 0; i < count; ++i) {
    CComponentBase* object = get(i);
    if (object == nullptr || object->GetPrefabElement() == nullptr || PcIdOfObject(object) != id) continue;
    if (index != nullptr) *index = static_cast<unsigned short>(i);
    return object;
  }
  return nullptr;
}

template <class Get>
void GatherByPcId(unsigned count, Get&& get, std::span<CComponentBase*> result, std::span<const pcid_t> ids) {
  if (result.size() != ids.size()) {
    SC_LOGC_FATAL(kPcidLookupFatal, "`pcids` and `result` must have exactly the same number of elements. Fix your code");
    return;
  }
  for (unsigned i = 0; i < count; ++i) {
    CComponentBase* object = get(i);
    if (object == nullptr) continue;
    const pcid_t id = PcIdOfObject(object);
    for (std::size_t j = 0; j < ids.size(); ++j)
      if (ids[j] == id) result[j] = object;
  }
}

}  // namespace

pcid_t CEntity::GetPcId() const { return PcIdOfObject(this); }

CComponent* CEntity::FindComponent(pcid_t id, unsigned short* index) const {
  return static_cast<CComponent*>(
      FindByPcId(GetComponentCount(), [this](unsigned i) -> CComponentBase* { return GetComponentAt(i); }, id, index));
}

CComponentBase* CEntity::FindElement(pcid_t id, unsigned short* index) const {
  return FindByPcId(static_cast<unsigned>(GetElementCount()), [this](unsigned i) { return GetElementAt(i); }, id, index);
}

CComponent* CEntity::GetComponent(unsigned short index, pcid_t) const {
  return index < GetComponentCount() ? GetComponentAt(index) : nullptr;
}

CComponentBase* CEntity::GetElement(unsigned short index, pcid_t) const {
  return index < GetElementCount() ? GetElementAt(index) : nullptr;
}

void CEntity::GatherComponents(std::span<CComponentBase*> result, std::span<const pcid_t> ids,
                               contracts::ApiGatherComponents) const {
  GatherByPcId(GetComponentCount(), [this](unsigned i) -> CComponentBase* { return GetComponentAt(i); }, result, ids);
}

void CEntity::GatherElements(std::span<CComponentBase*> result, std::span<const pcid_t> ids,
                             contracts::ApiGatherComponents) const {
  GatherByPcId(static_cast<unsigned>(GetElementCount()), [this](unsigned i) { return GetElementAt(i); }, result, ids);
}

std::vector<CPointer<CComponent>> CEntity::GetComponentsByPcidOrder() const {
  std::vector<CPointer<CComponent>> sorted;
  sorted.reserve(m_Components.size());
  for (const ListEntry& entry : m_Components)
    sorted.push_back(CPointer<CComponent>(static_cast<const CComponent*>(entry.Resolve())));
  // Handles that no longer resolve sort as id 0, at the front.
  std::sort(sorted.begin(), sorted.end(), [](const CPointer<CComponent>& a, const CPointer<CComponent>& b) {
    return static_cast<unsigned>(PcIdOfObject(a.Get())) < static_cast<unsigned>(PcIdOfObject(b.Get()));
  });
  return sorted;
}

}  // namespace cbs
