#pragma once
// Virtual fields over the entity-pointer and object-pointer families (one pointer or a list
// of them): reads come from the first reachable destination, writes go to every reachable
// one. Defaults and the variant read are the plain field's; the list carries no class.
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtrContainer.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace rtti::detail {

// Destination-list forwarding shared by the four pointer virtual classes. `Value` is what
// the base's Get fills, `SetArg` what its Set takes.
template <class Base, class Value, class SetArg>
class PtrVirtualField : public Base, public CRTTIFieldDestinations {
 public:
  explicit PtrVirtualField(const CRTTI* ptrClass) : Base(ptrClass) {}

  bool IsValid(const CRTTIObject* owner) const override { return CRTTIFieldDestinations::IsValid(owner); }
  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    return CRTTIFieldDestinations::GetDestinationForField(field);
  }
  cbs::prop::IProperty* GetProperty(const CRTTIObject* owner) const override {
    return this->IsProperty() ? GetPropertyFromFront(owner) : nullptr;
  }
  // Always reported as an editor change (flag false).
  bool CallOnFieldChanged(CRTTIObject* owner, bool) const override {
    return CRTTIFieldDestinations::CallOnFieldChanged(owner, false);
  }
  bool GetValidValuesEditor(CRTTIObject* owner, StringList& values, StringList& texts) const override {
    return GetValidValuesEditorFromFront(owner, values, texts);
  }
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override {
    return ToBufferFromFront(owner, out, capacity);
  }
  int FromBuffer(CRTTIObject* owner, const char* in) const override {
    return CRTTIFieldDestinations::FromBuffer(owner, in);
  }
  int GetBufferDataSize(const CRTTIObject* owner) const override { return GetBufferDataSizeFromFront(owner); }
  void GetUserDataLayoutIds(const CRTTIObject* owner, kvl::vector<unsigned char>& out) const override {
    CRTTIFieldDestinations::GetUserDataLayoutIds(owner, out);
  }
  void GetVirtualFieldDestinations(kvl::vector<Destination>& out) const override {
    CRTTIFieldDestinations::GetVirtualFieldDestinations(out);
  }
  void ReleaseUnusedMemory() override { CRTTIFieldDestinations::ReleaseUnusedMemory(); }
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override {
    if (!CheckVirtualFieldCompatibility(destination, subObject, errors)) return false;
    AddDestination(destination, subObject);
    return true;
  }

  // The first reachable destination's value; `out` unchanged when none is reachable.
  void Get(const CRTTIObject* owner, Value& out) const override {
    const CRTTIObject* sub = nullptr;
    if (const Destination* d = FirstLive(owner, &sub)) static_cast<const Base*>(d->m_Field)->Get(sub, out);
  }
  // Every reachable destination, in list order, each with its own copy of the value.
  void Set(CRTTIObject* owner, SetArg value) const override {
    if (!owner) return;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index)) {
        Value copy = value;
        static_cast<const Base*>(d.m_Field)->Set(sub, copy);
      }
  }

  // Same field class, matching flags and editor flags, an exposed field only alone; false
  // (reasons appended to `errors` when given) when `destination` may not join the list.
  virtual bool CheckVirtualFieldCompatibility(const CRTTIField* destination, unsigned subObject,
                                              kvl::string_base<char>* errors) const {
    const bool sameClass = dynamic_cast<const Base*>(destination) != nullptr;
    return CheckVirtualFieldDestination(*this, destination, sameClass, *this, subObject, errors);
  }

 protected:
  // The field's own lines, a type line when the run-time types differ, then the lists (or
  // the instance line for `className` when `sameClass` is false).
  kvl::string_base<char> CompareVirtual(const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIField& other,
                                        const char* className, bool sameClass) const;
};

}  // namespace rtti::detail

class CRTTIFieldEntityPtrVirtual
    : public rtti::detail::PtrVirtualField<CRTTIFieldEntityPtr, cbs::CEntityPointer, cbs::CEntityPointer> {
 public:
  using PtrVirtualField::PtrVirtualField;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
};

class CRTTIFieldEntityPtrContainerVirtual
    : public rtti::detail::PtrVirtualField<CRTTIFieldEntityPtrContainer, CRTTIFieldEntityPtrContainer::List,
                                           const CRTTIFieldEntityPtrContainer::List&> {
 public:
  using PtrVirtualField::PtrVirtualField;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
};

class CRTTIFieldObjPtrVirtual : public rtti::detail::PtrVirtualField<CRTTIFieldObjPtr, rtti::ObjPtr, rtti::ObjPtr> {
 public:
  using PtrVirtualField::PtrVirtualField;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
};

class CRTTIFieldObjPtrContainerVirtual
    : public rtti::detail::PtrVirtualField<CRTTIFieldObjPtrContainer, CRTTIFieldObjPtrContainer::List,
                                           const CRTTIFieldObjPtrContainer::List&> {
 public:
  using PtrVirtualField::PtrVirtualField;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
};
