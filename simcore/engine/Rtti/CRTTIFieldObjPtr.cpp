#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"

#include <cstdio>
#include <cstdlib>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/IPtrResolver.h"

namespace {

constexpr ERTTIEditFlags kObjPtrEditCheckStatus = 0x20000;

// The prefab element a component was made from. Components carry one once the prefab
// layer gives them the member; until then none has one and no id matches.
template <class C>
const cbs::PrefabElement* ObjPtrPrefabElementOf(const C* component) {
  if constexpr (requires(const C* c) { c->GetPrefabElement(); })
    return component->GetPrefabElement();
  else
    return nullptr;
}

// The entity's first component whose prefab element reports the id.
template <class E>
cbs::CComponentBase* ObjPtrFindByPcId(const E* entity, std::uint32_t pcid) {
  if constexpr (requires(const E* e) {
                  e->FindComponent(cbs::pcid_t{}, static_cast<unsigned short*>(nullptr));
                }) {
    return entity->FindComponent(static_cast<cbs::pcid_t>(pcid),
                                 static_cast<unsigned short*>(nullptr));
  } else {
    for (unsigned i = 0; i < entity->GetComponentCount(); ++i) {
      cbs::CComponent* c = entity->GetComponentAt(i);
      const cbs::PrefabElement* element = c != nullptr ? ObjPtrPrefabElementOf(c) : nullptr;
      if (element != nullptr && static_cast<std::uint32_t>(element->GetPcId()) == pcid) return c;
    }
    return nullptr;
  }
}

}  // namespace

namespace rtti::detail {

ObjPtr FindComponentByPcId(const CRTTIObject* owner, std::uint32_t pcid) {
  const auto* component = dynamic_cast<const cbs::CComponentBase*>(owner);
  const cbs::CEntity* entity = component != nullptr ? component->GetEntity() : nullptr;
  if (entity == nullptr) return ObjPtr();
  const cbs::CComponentBase* found = ObjPtrFindByPcId(entity, pcid);
  return found != nullptr ? ObjPtr(found->GetHandle()) : ObjPtr();
}

cbs::CComponentBase* FindEntityComponentByPcId(const cbs::CEntity* entity, std::uint32_t pcid) {
  return entity != nullptr ? ObjPtrFindByPcId(entity, pcid) : nullptr;
}

bool GetComponentPcId(ObjPtr value, std::uint32_t& pcid) {
  const cbs::CComponentBase* target = cbs::GetComponentsPool().GetComponentImpl(value.GetHandle());
  const cbs::PrefabElement* element = target != nullptr ? ObjPtrPrefabElementOf(target) : nullptr;
  if (element == nullptr) return false;
  pcid = static_cast<std::uint32_t>(element->GetPcId());
  return true;
}

}  // namespace rtti::detail

CRTTIFieldObjPtr::CRTTIFieldObjPtr()
    : CRTTIFieldObjPtr(GetRTTIManager()->FindClass("cbs::CBaseObject")) {}

CRTTIFieldObjPtr::CRTTIFieldObjPtr(const CRTTI* ptrClass) : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_OBJPTR;
  m_EditFlags = kObjPtrEditCheckStatus;
}

kvl::string_base<char> CRTTIFieldObjPtr::ConvertToString(rtti::ObjPtr value) {
  std::uint32_t pcid = 0;
  if (!rtti::detail::GetComponentPcId(value, pcid)) return kvl::string_base<char>("-1");
  kvl::string_base<char> text;
  kvl::vformat_to(text, "{}", fmt::make_format_args(pcid));
  return text;
}

rtti::ObjPtr CRTTIFieldObjPtr::ConvertFromString(const char*) const {
  return rtti::ObjPtr();
}

kvl::string_base<char> CRTTIFieldObjPtr::ToString(const CRTTIObject* owner) {
  rtti::ObjPtr value;
  Get(owner, value);
  return ConvertToString(value);
}

void CRTTIFieldObjPtr::FromString(CRTTIObject* owner, const char* text) const {
  // Leading decimal part, cut to 32 bits: "-1" names no component (all bits set).
  const long long id = text != nullptr ? std::strtoll(text, nullptr, 10) : 0;
  Set(owner, rtti::detail::FindComponentByPcId(owner, static_cast<std::uint32_t>(id)));
}

void CRTTIFieldObjPtr::FromString(CRTTIObject* owner, const char* text,
                                  IPtrResolver& resolver) const {
  unsigned long long id = ~0ull;
  if (text == nullptr || std::sscanf(text, "%llu", &id) != 1) id = ~0ull;
  resolver.ResolvePtr(owner, this, static_cast<long long>(id));
}

bool CRTTIFieldObjPtr::CompareStringA(const CRTTIObject* owner, const char* text) const {
  rtti::ObjPtr value;
  Get(owner, value);
  return value == ConvertFromString(text);
}
