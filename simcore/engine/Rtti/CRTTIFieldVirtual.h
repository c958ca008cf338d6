#pragma once
// Virtual fields: fields with no storage of their own whose reads go to the first live
// destination (a field of a sub-object of the owner) and whose writes go to every live
// one. A destination is live for an owner when the owner answers its sub-object index
// with an object. Nothing is cached, so added or removed sub-objects count at once.
// The destination list is filled while the owning class is built and not changed after.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

// The ordered destination list (duplicates allowed, never shrunk).
class CRTTIFieldDestinations {
 public:
  using Destination = CRTTIField::SVirtualFieldDestination;

  void AddDestination(const CRTTIField* field, unsigned subObject) {
    Destination d;
    d.m_Field = field;
    d.m_Index = subObject;
    m_Destinations.push_back(d);
  }
  // The first entry whose sub-object the owner has; null (sub left unset) when none.
  const Destination* FirstLive(const CRTTIObject* owner, const CRTTIObject** sub) const {
    for (const Destination& d : m_Destinations) {
      if (const CRTTIObject* s = owner->GetSubObject(d.m_Index)) {
        *sub = s;
        return &d;
      }
    }
    return nullptr;
  }
  // True when the front entry or `candidate` carries the expose flag.
  bool IsFirstOrTargetFieldExposed(const CRTTIField* candidate) const {
    if (m_Destinations.empty()) return false;
    return m_Destinations.front().m_Field->IsExposed() || (candidate && candidate->IsExposed());
  }

  kvl::vector<Destination> m_Destinations;
};

// The list plus the class whose defaults the virtual field reports (that of the front
// destination's sub-object).
class CRTTIFieldDestinationsWithRTTI : public CRTTIFieldDestinations {
 public:
  const CRTTI* m_FieldsRTTI = nullptr;
};

namespace rtti::detail {

// Whether `destination` may join the list of `virtualField`: same field class
// (`sameClass`), matching behaviour flags and (unless OVERRIDE) editor flags, and an
// exposed field only ever as the single destination. Reasons are appended to `errors`
// when it is not null; false when refused.
bool CheckVirtualFieldDestination(const CRTTIField& virtualField, const CRTTIField* destination, bool sameClass,
                                  const CRTTIFieldDestinations& list, unsigned subObject,
                                  kvl::string_base<char>* errors);

}  // namespace rtti::detail

template <class T, class Base>
class CRTTIFieldVirtual : public Base, public CRTTIFieldDestinationsWithRTTI {
 public:
  CRTTIFieldVirtual() = default;

  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    for (Destination& d : m_Destinations)
      if (d.m_Field == field) return &d.m_Field;
    return nullptr;
  }
  // The front destination's answer for an instance of its class; false for an empty list.
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override {
    return !m_Destinations.empty() && m_Destinations.front().m_Field->GetValueInternal(obj, out);
  }
  const CRTTIObject* GetDefaultObject(const CRTTI&) const override {
    if (m_Destinations.empty() || !m_FieldsRTTI) return nullptr;
    return m_Destinations.front().m_Field->GetDefaultObject(*m_FieldsRTTI);
  }
  CRTTIField::Variant* GetFieldDefaultVariantPtr(const CRTTI&) const override {
    if (m_Destinations.empty() || !m_FieldsRTTI) return nullptr;
    return m_Destinations.front().m_Field->GetFieldDefaultVariantPtr(*m_FieldsRTTI);
  }
  bool HasDefaultValue(const CRTTI*) const override {
    return !m_Destinations.empty() && m_FieldsRTTI && m_Destinations.front().m_Field->HasDefaultValue(m_FieldsRTTI);
  }
  cbs::prop::IProperty* GetProperty(const CRTTIObject* owner) const override {
    if (!this->IsProperty()) return nullptr;
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? d->m_Field->GetProperty(sub) : nullptr;
  }
  // Exactly the first live destination's buffer form; 0 when none is live.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override {
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? d->m_Field->ToBuffer(sub, out, capacity) : 0;
  }
  // Every live destination reads the same bytes; the count of the last, 0 when none.
  int FromBuffer(CRTTIObject* owner, const char* in) const override {
    int used = 0;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index)) used = d.m_Field->FromBuffer(sub, in);
    return used;
  }
  // With no owner, the front destination's object-free size.
  int GetBufferDataSize(const CRTTIObject* owner) const override {
    if (m_Destinations.empty()) return 0;
    if (!owner) return m_Destinations.front().m_Field->GetBufferDataSize(nullptr);
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? d->m_Field->GetBufferDataSize(sub) : 0;
  }
  // Appends the destination when it passes the compatibility check; false otherwise.
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override {
    const bool sameClass = dynamic_cast<const Base*>(destination) != nullptr;
    if (!rtti::detail::CheckVirtualFieldDestination(*this, destination, sameClass, *this, subObject, errors))
      return false;
    AddDestination(destination, subObject);
    return true;
  }
  bool SetVirtualFieldRTTI(const CRTTI* cls) override {
    m_FieldsRTTI = cls;
    return true;
  }
  const CRTTI* GetVirtualFieldRTTI() const override { return m_FieldsRTTI; }
  void GetVirtualFieldDestinations(kvl::vector<Destination>& out) const override {
    for (const Destination& d : m_Destinations) out.push_back(d);
  }
  void ReleaseUnusedMemory() override { m_Destinations.release_unused_memory(); }

  // The first live destination's value; `out` keeps its value when none is live.
  void Get(const CRTTIObject* owner, T& out) const override {
    const CRTTIObject* sub = nullptr;
    if (const Destination* d = FirstLive(owner, &sub)) static_cast<const Base*>(d->m_Field)->Get(sub, out);
  }
  // Every live destination, in list order.
  void Set(CRTTIObject* owner, typename Base::SetArg value) const override {
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index)) static_cast<const Base*>(d.m_Field)->Set(sub, value);
  }
};

#define QE_RTTI_EXTERN_VIRTUAL_VALUE_FIELD(T) extern template class CRTTIFieldVirtual<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_EXTERN_VIRTUAL_VALUE_FIELD)
#undef QE_RTTI_EXTERN_VIRTUAL_VALUE_FIELD
