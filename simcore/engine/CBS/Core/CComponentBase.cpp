#include "simcore/engine/CBS/Core/CComponentBase.h"

#include <fmt/format.h>

#include <string>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/Detail/LifecycleInline.h"
#include "simcore/engine/CBS/Messages/StaticMessagePipeSet.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

namespace {

const CComponentBase* CbsHandleViewObject(const CRTTIObject* object) {
  return dynamic_cast<const CComponentBase*>(object);
}

}  // namespace

void CComponentBase::SetLowLevelActive(bool active) { SetLowLevelActiveInline(active); }

void CComponentBase::OnConstructObject(contracts::ApiComponentOnConstructObject) {
  if (const CRTTI* cls = GetRTTI()) cls->GetMessagePipeSet().SetupMessagePipeSetUser(this);
}

kvl::string_base<char> CComponentBase::GetDebugDescription() const {
  kvl::string_base<char> text = CBaseObject::GetDebugDescription();
  if (const CEntity* entity = GetEntity()) {
    text.append("Component of entity:\n");
    const kvl::string_base<char> owner = entity->GetDebugDescription();
    text.append(owner.c_str(), owner.length());
    return text;
  }
  const PrefabElement* element = GetPrefabElement();
  const Prefab* prefab = element != nullptr ? element->GetPrefab() : nullptr;
  if (prefab != nullptr && prefab->GetClassNameA()[0] != '\0') {
    const std::string line = fmt::format("Defined in '{}{}'\n", prefab->GetClassNameA(), Prefab::PREFAB_FILE_EXT);
    text.append(line.c_str(), static_cast<std::uint32_t>(line.size()));
  }
  return text;
}

void CComponentBase::GetHandle(const CRTTIObject* object, kvl::string_base<char>& out) {
  const CComponentBase* base = CbsHandleViewObject(object);
  if (base == nullptr) {
    out = kvl::string_base<char>("<None>");
    return;
  }
  const detail::Handle handle = base->GetHandle();
  if (handle == detail::kNullHandle) {
    out = kvl::string_base<char>("<Invalid>");
    return;
  }
  const std::string text = fmt::format("{:016X}", static_cast<std::uint64_t>(handle));
  out = kvl::string_base<char>(text.c_str());
}

void CComponentBase::GetWorld(const CRTTIObject* object, std::uint32_t& out) {
  const CComponentBase* base = CbsHandleViewObject(object);
  out = base != nullptr ? detail::HandleWorld(base->GetHandle()) : 0xFFFFFFFFu;
}

void CComponentBase::GetSystem(const CRTTIObject* object, std::uint32_t& out) {
  const CComponentBase* base = CbsHandleViewObject(object);
  out = base != nullptr ? detail::HandleSystem(base->GetHandle()) : 0xFFFFFFFFu;
}

void CComponentBase::GetGeneration(const CRTTIObject* object, std::uint32_t& out) {
  const CComponentBase* base = CbsHandleViewObject(object);
  out = base != nullptr ? detail::HandleGeneration(base->GetHandle()) : 0u;
}

void CComponentBase::GetAddress(const CRTTIObject* object, std::uint32_t& out) {
  const CComponentBase* base = CbsHandleViewObject(object);
  out = base != nullptr ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(base->GetHandle()) << 4) : 0xFFFFFFFFu;
}

}  // namespace cbs
