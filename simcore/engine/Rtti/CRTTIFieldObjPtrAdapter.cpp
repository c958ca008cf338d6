#include "simcore/engine/Rtti/CRTTIFieldObjPtrAdapter.h"

#include <new>
#include <typeinfo>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentAdapter.h"
#include "simcore/engine/GameScript/IGSObject.h"

namespace {

constexpr ERTTIEditFlags kAdapterCheckStatus = 0x20000;
constexpr ERTTIEditFlags kAdapterExpandable = 0x2000;

// The carrying entity, through the adapter side of the game object. Game objects learn
// their entity once the proxy component layer gives the adapter that answer.
template <class A>
cbs::CEntity* AdapterEntityOf(const A* adapter) {
  if constexpr (requires(const A* a) { a->GetEntity(); })
    return adapter->GetEntity();
  else
    return nullptr;
}

template <class E>
IGSObject* AdapterProxyOf(const E* entity) {
  if constexpr (requires(const E* e) { e->GetProxyIGSObject(); })
    return entity->GetProxyIGSObject();
  else
    return nullptr;
}

kvl::string_base<char> AdapterCompare(const CRTTIField& self, const CRTTIFieldDestinations& mine,
                                      const CRTTIFieldDestinations* theirs, const CRTTI* lhsClass,
                                      const CRTTI* rhsClass, const CRTTIField& other,
                                      const char* className) {
  kvl::string_base<char> report = self.CRTTIField::ClassWriterCompare(lhsClass, rhsClass, other);
  if (typeid(self) != typeid(other)) {
    const char* lhsType = typeid(self).name();
    const char* rhsType = typeid(other).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n",
                    fmt::make_format_args(lhsType, rhsType));
  }
  if (theirs != nullptr)
    report.append(mine.ClassWriterCompare(lhsClass, rhsClass, *theirs));
  else
    kvl::vformat_to(report, "RHS is not an instance of {} class\n",
                    fmt::make_format_args(className));
  return report;
}

}  // namespace

namespace rtti::detail {

cbs::CEntity* GetGameObjectEntity(const IGSObject* object) {
  return object != nullptr ? AdapterEntityOf(static_cast<const cbs::ComponentAdapter*>(object))
                           : nullptr;
}

IGSObject* GetEntityProxyGameObject(const cbs::CEntity* entity) {
  return entity != nullptr ? AdapterProxyOf(entity) : nullptr;
}

}  // namespace rtti::detail

// --- Section: single adapter

CRTTIFieldObjPtrAdapter::CRTTIFieldObjPtrAdapter(const CRTTI* ptrClass)
    : CRTTIFieldEntityPtr(ptrClass) {
  m_Type = RTTI_TYPE_ENTITY_PTR;
  m_EditFlags = kAdapterCheckStatus;
}

bool CRTTIFieldObjPtrAdapter::CheckVirtualFieldCompatibility(const CRTTIField* destination,
                                                             unsigned subObject,
                                                             kvl::string_base<char>* errors) const {
  const bool sameClass = dynamic_cast<const CRTTIFieldPtr*>(destination) != nullptr;
  return rtti::detail::CheckVirtualFieldDestination(*this, destination, sameClass, m_Destinations,
                                                    subObject, errors);
}

bool CRTTIFieldObjPtrAdapter::AddVirtualFieldDestination(const CRTTIField* destination,
                                                         unsigned subObject,
                                                         kvl::string_base<char>* errors) {
  if (!CheckVirtualFieldCompatibility(destination, subObject, errors)) return false;
  m_Destinations.AddDestination(destination, subObject);
  return true;
}

kvl::string_base<char> CRTTIFieldObjPtrAdapter::ClassWriterCompare(const CRTTI* lhsClass,
                                                                   const CRTTI* rhsClass,
                                                                   const CRTTIField& other) const {
  const auto* theirs = dynamic_cast<const CRTTIFieldObjPtrAdapter*>(&other);
  return AdapterCompare(*this, m_Destinations, theirs ? &theirs->m_Destinations : nullptr, lhsClass,
                        rhsClass, other, "CRTTIFieldObjPtrAdapter");
}

void CRTTIFieldObjPtrAdapter::Get(const CRTTIObject* owner, cbs::CEntityPointer& out) const {
  const auto [sub, field] = m_Destinations.GetSubObjectFromFront(owner);
  if (sub == nullptr) return;
  IGSObject* object = nullptr;
  static_cast<const CRTTIFieldPtr*>(field)->Get(sub, object);
  if (object != nullptr) out = cbs::CEntityPointer(rtti::detail::GetGameObjectEntity(object));
}

void CRTTIFieldObjPtrAdapter::Set(CRTTIObject* owner, cbs::CEntityPointer value) const {
  // read_ptr only ever answers entities, so the class test of the entity always passes.
  IGSObject* object = rtti::detail::GetEntityProxyGameObject(value.read_ptr());
  if (owner == nullptr) return;
  for (const CRTTIFieldDestinations::Destination& d : m_Destinations.m_Destinations)
    if (CRTTIObject* sub = owner->GetSubObject(d.m_Index))
      static_cast<const CRTTIFieldPtr*>(d.m_Field)->Set(sub, object);
}

// --- Section: list adapter

CRTTIFieldObjPtrContainerAdapter::CRTTIFieldObjPtrContainerAdapter(const CRTTI* ptrClass)
    : CRTTIFieldEntityPtrContainerVirtual(ptrClass) {
  m_Type = RTTI_TYPE_ENTITY_PTR_VECTOR;
  m_EditFlags = kAdapterCheckStatus | kAdapterExpandable;
}

bool CRTTIFieldObjPtrContainerAdapter::CheckVirtualFieldCompatibility(
    const CRTTIField* destination, unsigned subObject, kvl::string_base<char>* errors) const {
  const bool sameClass = dynamic_cast<const CRTTIFieldPtrContainer*>(destination) != nullptr;
  return rtti::detail::CheckVirtualFieldDestination(*this, destination, sameClass,
                                                    m_AdapterDestinations, subObject, errors);
}

bool CRTTIFieldObjPtrContainerAdapter::AddVirtualFieldDestination(const CRTTIField* destination,
                                                                  unsigned subObject,
                                                                  kvl::string_base<char>* errors) {
  if (!CheckVirtualFieldCompatibility(destination, subObject, errors)) return false;
  m_AdapterDestinations.AddDestination(destination, subObject);
  return true;
}

kvl::string_base<char> CRTTIFieldObjPtrContainerAdapter::ClassWriterCompare(
    const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIField& other) const {
  const auto* theirs = dynamic_cast<const CRTTIFieldObjPtrContainerAdapter*>(&other);
  return AdapterCompare(*this, m_AdapterDestinations,
                        theirs ? &theirs->m_AdapterDestinations : nullptr, lhsClass, rhsClass,
                        other, "CRTTIFieldObjPtrContainerAdapter");
}

void CRTTIFieldObjPtrContainerAdapter::Get(const CRTTIObject* owner, List& out) const {
  const auto [sub, field] = m_AdapterDestinations.GetSubObjectFromFront(owner);
  if (sub == nullptr) return;
  CRTTIFieldPtrContainer::List objects;
  static_cast<const CRTTIFieldPtrContainer*>(field)->Get(sub, objects);
  for (IGSObject* object : objects)
    out.push_back(object != nullptr ? cbs::CEntityPointer(rtti::detail::GetGameObjectEntity(object))
                                    : cbs::CEntityPointer());
}

void CRTTIFieldObjPtrContainerAdapter::Set(CRTTIObject* owner, const List& value) const {
  CRTTIFieldPtrContainer::List objects;
  for (const cbs::CEntityPointer& p : value) {
    const cbs::CEntity* entity = p.read_ptr();
    if (entity == nullptr) {
      objects.push_back(nullptr);
    } else if (IGSObject* object = rtti::detail::GetEntityProxyGameObject(entity)) {
      objects.push_back(object);
    }
  }
  if (owner == nullptr) return;
  for (const CRTTIFieldDestinations::Destination& d : m_AdapterDestinations.m_Destinations)
    if (CRTTIObject* sub = owner->GetSubObject(d.m_Index))
      static_cast<const CRTTIFieldPtrContainer*>(d.m_Field)->Set(sub, objects);
}

// --- Section: the game-object pointer fields' virtual fields

CRTTIField* CRTTIFieldPtr::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldObjPtrAdapter(m_PtrClass);
}

CRTTIField* CRTTIFieldPtrContainer::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldObjPtrContainerAdapter(m_PtrClass);
}
