#pragma once
// Virtual fields over embedded-object fields (one object, or a vector of them): reads come
// from the first reachable destination, writes go to every reachable one, and only
// destinations holding objects of the virtual field's own class are accepted.
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace rtti::detail {

// Destination-list forwarding shared by the two embedded-object virtual classes. `Value`
// is what the base's Get/Set carry.
template <class Base, class Value>
class EmbeddedVirtualField : public Base, public CRTTIFieldDestinationsWithRTTI {
 public:
  explicit EmbeddedVirtualField(const CRTTI* objectClass) : Base(objectClass, 0) {}

  bool IsValid(const CRTTIObject* owner) const override { return CRTTIFieldDestinations::IsValid(owner); }
  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    return CRTTIFieldDestinations::GetDestinationForField(field);
  }
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override { return GetValueFromFront(obj, out); }
  const CRTTIObject* GetDefaultObject(const CRTTI&) const override { return GetDefaultObjectFromFront(); }
  CRTTIField::Variant* GetFieldDefaultVariantPtr(const CRTTI&) const override {
    return GetFieldDefaultVariantPtrFromFront();
  }
  bool HasDefaultValue(const CRTTI*) const override { return HasDefaultValueFromFront(); }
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
  bool SetVirtualFieldRTTI(const CRTTI* cls) override {
    m_FieldsRTTI = cls;
    return true;
  }
  const CRTTI* GetVirtualFieldRTTI() const override { return m_FieldsRTTI; }
  void GetVirtualFieldDestinations(kvl::vector<Destination>& out) const override {
    CRTTIFieldDestinations::GetVirtualFieldDestinations(out);
  }
  void ReleaseUnusedMemory() override { CRTTIFieldDestinations::ReleaseUnusedMemory(); }

  // The first reachable destination's value; `out` unchanged when none is reachable.
  void Get(const CRTTIObject* owner, Value& out) const override {
    const CRTTIObject* sub = nullptr;
    if (const Destination* d = FirstLive(owner, &sub)) static_cast<const Base*>(d->m_Field)->Get(sub, out);
  }
  // Every reachable destination, in list order.
  void Set(CRTTIObject* owner, const Value& value) const override {
    if (!owner) return;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index)) static_cast<const Base*>(d.m_Field)->Set(sub, value);
  }

 protected:
  // Type, flags, editor flags, exposure and object class; messages go to `errors`.
  bool CheckEmbeddedDestination(const CRTTIField* destination, unsigned subObject, kvl::string_base<char>* errors,
                                bool lineEnd) const;
  // The field's own lines, a type line when the run-time types differ, then the lists (or
  // "RHS is not an instance of <className> class" when `sameClass` is false).
  kvl::string_base<char> CompareVirtual(const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIField& other,
                                        const char* className, bool sameClass) const;
};

}  // namespace rtti::detail

class CRTTIFieldEmbeddedObjectVirtual
    : public rtti::detail::EmbeddedVirtualField<CRTTIFieldEmbeddedObject, CEmbeddedObject*> {
 public:
  explicit CRTTIFieldEmbeddedObjectVirtual(const CRTTI* objectClass) : EmbeddedVirtualField(objectClass) {}
  // Runs the compatibility check (the object-class message ends with a newline here).
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
};

class CRTTIFieldEmbeddedObjectContainerVirtual
    : public rtti::detail::EmbeddedVirtualField<CRTTIFieldEmbeddedObjectContainer,
                                                CRTTIFieldEmbeddedObjectContainer::List> {
 public:
  // Kind 79 with the BROWSE_CLASS and EXPANDABLE widgets, an empty list and no class.
  explicit CRTTIFieldEmbeddedObjectContainerVirtual(const CRTTI* objectClass) : EmbeddedVirtualField(objectClass) {}
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
  // False (with the reasons in `errors`) when `destination` may not join the list.
  virtual bool CheckVirtualFieldCompatibility(const CRTTIField* destination, unsigned subObject,
                                              kvl::string_base<char>* errors) const;
};
