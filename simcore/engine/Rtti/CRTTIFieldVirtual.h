#pragma once
// Virtual fields: fields with no storage of their own whose reads go to the first live
// destination (a field of a sub-object of the owner) and whose writes go to every live
// one. A destination is live for an owner when the owner answers its sub-object index
// with an object. Nothing is cached, so added or removed sub-objects count at once.
// The destination list is filled while the owning class is built and not changed after.
#include <type_traits>

#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti {
struct EnumTypeEntry;
}
template <class T>
class CRTTIFieldEnumT;
template <class T>
class CRTTIFieldFlagsT;
class CRTTIFieldMessagePipe;

namespace rtti::detail {
// The sub-object's change notification for one of its fields (its OnFieldChanged2).
bool NotifyFieldChanged(CRTTIObject* sub, const CRTTIField* field, bool flag);
}  // namespace rtti::detail

// The ordered destination list (duplicates allowed). The list does not own its fields.
// The front is the first entry that qualifies; destinations whose sub-object the owner
// lacks are skipped by every operation except the explicitly "front entry" ones.
class CRTTIFieldDestinations {
 public:
  using Destination = CRTTIField::SVirtualFieldDestination;
  using StringList = kvl::vector<kvl::string_base<char>>;

  void AddDestination(const CRTTIField* field, unsigned subObject) {
    Destination d;
    d.m_Field = field;
    d.m_Index = subObject;
    m_Destinations.push_back(d);
  }
  // The first entry's field; null for an empty list.
  const CRTTIField* GetFirstField() const { return m_Destinations.empty() ? nullptr : m_Destinations.front().m_Field; }
  // The field slot of the first entry holding `field`; null when none does.
  const CRTTIField** GetDestinationForField(const CRTTIField* field) {
    for (Destination& d : m_Destinations)
      if (d.m_Field == field) return &d.m_Field;
    return nullptr;
  }
  // The first entry whose sub-object the owner has; null (sub left unset) when none.
  const Destination* FirstLive(const CRTTIObject* owner, const CRTTIObject** sub) const {
    if (!owner) return nullptr;
    for (const Destination& d : m_Destinations) {
      if (const CRTTIObject* s = owner->GetSubObject(d.m_Index)) {
        *sub = s;
        return &d;
      }
    }
    return nullptr;
  }
  // (sub-object, field) of the first reachable destination; (null, null) when none.
  kvl::pair<const CRTTIObject*, const CRTTIField*> GetSubObjectFromFront(const CRTTIObject* owner) const {
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return kvl::pair<const CRTTIObject*, const CRTTIField*>(d ? sub : nullptr, d ? d->m_Field : nullptr);
  }
  // False for a null owner or an empty list; true when a destination is reachable.
  bool IsValid(const CRTTIObject* owner) const {
    const CRTTIObject* sub = nullptr;
    return FirstLive(owner, &sub) != nullptr;
  }
  bool IsFirstFieldExposed() const { return !m_Destinations.empty() && m_Destinations.front().m_Field->IsExposed(); }
  bool IsTargetFieldExposed(const CRTTIField* field) const {
    return !m_Destinations.empty() && field && field->IsExposed();
  }
  // True when the front entry or `candidate` carries the expose flag.
  bool IsFirstOrTargetFieldExposed(const CRTTIField* candidate) const {
    return IsFirstFieldExposed() || IsTargetFieldExposed(candidate);
  }
  // Change notification on every reachable sub-object; true when one of them answered true.
  bool CallOnFieldChanged(CRTTIObject* owner, bool flag) const {
    bool any = false;
    if (!owner) return false;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index))
        any = rtti::detail::NotifyFieldChanged(sub, d.m_Field, flag) || any;
    return any;
  }
  // Every reachable destination reads the same bytes; the count of the last, 0 when none.
  int FromBuffer(CRTTIObject* owner, const char* in) const {
    int used = 0;
    if (!owner) return 0;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index)) used = d.m_Field->FromBuffer(sub, in);
    return used;
  }
  // The first reachable destination's buffer form; 0 when none is reachable.
  int ToBufferFromFront(const CRTTIObject* owner, char* out, int capacity) const {
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? d->m_Field->ToBuffer(sub, out, capacity) : 0;
  }
  // 0 for an empty list; without an owner, the size the first entry reports for no object.
  int GetBufferDataSizeFromFront(const CRTTIObject* owner) const {
    if (m_Destinations.empty()) return 0;
    if (!owner) return m_Destinations.front().m_Field->GetBufferDataSize(nullptr);
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? d->m_Field->GetBufferDataSize(sub) : 0;
  }
  // Null when no destination is reachable.
  cbs::prop::IProperty* GetPropertyFromFront(const CRTTIObject* owner) const {
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? d->m_Field->GetProperty(sub) : nullptr;
  }
  // The first reachable destination's answer; false when none is reachable.
  bool GetValidValuesEditor(CRTTIObject* owner, StringList& values, StringList& texts) const {
    if (!owner) return false;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index)) return d.m_Field->GetValidValuesEditor(sub, values, texts);
    return false;
  }
  // The front entry's answer for its sub-object, even a missing one; false for an empty list.
  bool GetValidValuesEditorFromFront(CRTTIObject* owner, StringList& values, StringList& texts) const {
    if (m_Destinations.empty()) return false;
    const Destination& d = m_Destinations.front();
    CRTTIObject* sub = owner ? owner->GetSubObject(d.m_Index) : nullptr;
    return d.m_Field->GetValidValuesEditor(sub, values, texts);
  }
  // Appends the layout ids of every reachable destination.
  void GetUserDataLayoutIds(const CRTTIObject* owner, kvl::vector<unsigned char>& out) const {
    if (!owner) return;
    for (const Destination& d : m_Destinations)
      if (const CRTTIObject* sub = owner->GetSubObject(d.m_Index)) d.m_Field->GetUserDataLayoutIds(sub, out);
  }
  // Appends one pair per entry, in order; `out` is not cleared.
  void GetVirtualFieldDestinations(kvl::vector<Destination>& out) const {
    for (const Destination& d : m_Destinations) out.push_back(d);
  }
  // Frees an empty list's storage, shrinks a non-empty one to its count.
  void ReleaseUnusedMemory() { m_Destinations.release_unused_memory(); }
  // Difference lines against another class image's list: the counts, then per common index
  // the fields (and their owning classes) and sub-object indexes; empty when they agree.
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIFieldDestinations& other) const;

  kvl::vector<Destination> m_Destinations;
};

// The list plus the class whose defaults the virtual field reports. The front operations
// use the front entry without checking reachability; an empty list gives null or false.
class CRTTIFieldDestinationsWithRTTI : public CRTTIFieldDestinations {
 public:
  CRTTIFieldDestinationsWithRTTI() = default;
  explicit CRTTIFieldDestinationsWithRTTI(const CRTTI* cls) : m_FieldsRTTI(cls) {}

  const CRTTIObject* GetDefaultObjectFromFront() const {
    return m_Destinations.empty() || !m_FieldsRTTI ? nullptr : GetFirstField()->GetDefaultObject(*m_FieldsRTTI);
  }
  CRTTIField::Variant* GetFieldDefaultVariantPtrFromFront() const {
    return m_Destinations.empty() || !m_FieldsRTTI ? nullptr : GetFirstField()->GetFieldDefaultVariantPtr(*m_FieldsRTTI);
  }
  bool HasDefaultValueFromFront() const {
    return !m_Destinations.empty() && m_FieldsRTTI && GetFirstField()->HasDefaultValue(m_FieldsRTTI);
  }
  bool GetValueFromFront(const CRTTIObject& owner, void* out) const {
    return !m_Destinations.empty() && GetFirstField()->GetValueInternal(owner, out);
  }
  // The list's lines, then the two classes under "m_FieldsRTTI".
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIFieldDestinationsWithRTTI& other) const;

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
// The same; `plainKind` selects the order of the plain kinds (value, string, vector, tag,
// trigger and the narrow and 64-bit flag kinds): the exposure rule is checked whatever the
// flag tests gave, with its own message.
bool CheckVirtualFieldDestination(const CRTTIField& virtualField, const CRTTIField* destination, bool sameClass,
                                  const CRTTIFieldDestinations& list, unsigned subObject,
                                  kvl::string_base<char>* errors, bool plainKind);

// Kinds checked by the enum/int-flag/pipe order rather than the plain one.
template <class Base>
inline constexpr bool kVirtualFieldCheckedAsEnum =
    std::is_same_v<Base, CRTTIFieldEnumT<signed char>> || std::is_same_v<Base, CRTTIFieldEnumT<short>> ||
    std::is_same_v<Base, CRTTIFieldEnumT<int>> || std::is_same_v<Base, CRTTIFieldEnumT<long long>> ||
    std::is_same_v<Base, CRTTIFieldFlagsT<int>> || std::is_same_v<Base, CRTTIFieldMessagePipe>;

// Appends the type line when the dynamic types of `lhs` and `rhs` differ, and the instance
// line for `label` when `sameKind` is false; answers `sameKind`.
bool AppendVirtualFieldKindLines(kvl::string_base<char>& report, const CRTTIField& lhs, const CRTTIField& rhs,
                                 bool sameKind, const char* label);

// Report label of a virtual field kind: the enum kinds and the int flag kind have their own.
template <class Base>
inline constexpr const char* kVirtualFieldLabel = "CRTTIFieldVirtual";
template <>
inline constexpr const char* kVirtualFieldLabel<CRTTIFieldEnumT<int>> = "CRTTIFieldVirtual_TEnum";
template <>
inline constexpr const char* kVirtualFieldLabel<CRTTIFieldEnumT<signed char>> = "CRTTIFieldVirtual_TEnum8";
template <>
inline constexpr const char* kVirtualFieldLabel<CRTTIFieldEnumT<short>> = "CRTTIFieldVirtual_TEnum16";
template <>
inline constexpr const char* kVirtualFieldLabel<CRTTIFieldEnumT<long long>> = "CRTTIFieldVirtual_TEnum64";
template <>
inline constexpr const char* kVirtualFieldLabel<CRTTIFieldFlagsT<int>> = "CRTTIFieldVirtual_IntFlags";
template <>
inline constexpr const char* kVirtualFieldLabel<CRTTIFieldMessagePipe> = "CRTTIFieldVirtual_MessagePipe";

}  // namespace rtti::detail

// The enumeration part of a virtual enum field: the entry look-ups answer from the first
// destination's enumeration (the destination holds the real entries), and from the field's
// own entries while it has no destination. `Derived` holds the destination list.
template <class T, class Base, class Derived>
class CRTTIFieldVirtualEnumHelper : public Base {
 public:
  const rtti::EnumTypeEntry* FindByValue(T value) const override {
    const auto* source = Source();
    return source ? source->FindByValue(value) : Base::FindByValue(value);
  }
  const rtti::EnumTypeEntry* FindByName(const char* name) const override {
    const auto* source = Source();
    return source ? source->FindByName(name) : Base::FindByName(name);
  }
  const rtti::EnumTypeEntry* FindByIndex(unsigned index) const override {
    const auto* source = Source();
    return source ? source->FindByIndex(index) : Base::FindByIndex(index);
  }
  bool Enumerate(typename Base::EnumerateFn fn) const override {
    const auto* source = Source();
    return source ? source->Enumerate(fn) : Base::Enumerate(fn);
  }

 private:
  const Base* Source() const {
    const Base* first = dynamic_cast<const Base*>(static_cast<const Derived*>(this)->GetFirstField());
    return first != this ? first : nullptr;
  }
};

namespace rtti::detail {
template <class T, class Base>
inline constexpr bool kVirtualFieldIsEnum = std::is_same_v<Base, CRTTIFieldEnumT<T>>;
}  // namespace rtti::detail

template <class T, class Base>
class CRTTIFieldVirtual;

namespace rtti::detail {
// The enum kinds put the enumeration helper between the virtual field and its base.
template <class T, class Base>
using VirtualFieldBaseOf =
    std::conditional_t<kVirtualFieldIsEnum<T, Base>, CRTTIFieldVirtualEnumHelper<T, Base, CRTTIFieldVirtual<T, Base>>,
                       Base>;
}  // namespace rtti::detail

template <class T, class Base>
class CRTTIFieldVirtual : public rtti::detail::VirtualFieldBaseOf<T, Base>, public CRTTIFieldDestinationsWithRTTI {
 public:
  CRTTIFieldVirtual() = default;

  bool IsValid(const CRTTIObject* owner) const override { return CRTTIFieldDestinations::IsValid(owner); }
  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    return CRTTIFieldDestinations::GetDestinationForField(field);
  }
  // The front destination's answer for an instance of its class; false for an empty list.
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override { return GetValueFromFront(obj, out); }
  const CRTTIObject* GetDefaultObject(const CRTTI&) const override { return GetDefaultObjectFromFront(); }
  CRTTIField::Variant* GetFieldDefaultVariantPtr(const CRTTI&) const override {
    return GetFieldDefaultVariantPtrFromFront();
  }
  bool HasDefaultValue(const CRTTI*) const override { return HasDefaultValueFromFront(); }
  cbs::prop::IProperty* GetProperty(const CRTTIObject* owner) const override {
    return this->IsProperty() ? GetPropertyFromFront(owner) : nullptr;
  }
  // The destinations' sub-objects hear of the change, always as an editor change (flag
  // false), whatever the caller passed.
  bool CallOnFieldChanged(CRTTIObject* owner, bool) const override {
    return CRTTIFieldDestinations::CallOnFieldChanged(owner, false);
  }
  bool GetValidValuesEditor(CRTTIObject* owner, StringList& values, StringList& texts) const override {
    return GetValidValuesEditorFromFront(owner, values, texts);
  }
  // Exactly the first live destination's buffer form; 0 when none is live.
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
  // Appends the destination when it passes the compatibility check; false otherwise.
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override {
    const bool sameClass = dynamic_cast<const Base*>(destination) != nullptr;
    if (!rtti::detail::CheckVirtualFieldDestination(*this, destination, sameClass, *this, subObject, errors,
                                                    !rtti::detail::kVirtualFieldCheckedAsEnum<Base>))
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
    CRTTIFieldDestinations::GetVirtualFieldDestinations(out);
  }
  void ReleaseUnusedMemory() override { CRTTIFieldDestinations::ReleaseUnusedMemory(); }

  // The base's report, the type line when the dynamic types differ, then the destination
  // lists unless the other field is no virtual field of this kind (pipe kinds compare the
  // lists without their class descriptors).
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override {
    kvl::string_base<char> report = Base::ClassWriterCompare(lhsClass, rhsClass, other);
    const auto* same = dynamic_cast<const CRTTIFieldVirtual*>(&other);
    if (!rtti::detail::AppendVirtualFieldKindLines(report, *this, other, same != nullptr,
                                                   rtti::detail::kVirtualFieldLabel<Base>))
      return report;
    if constexpr (std::is_same_v<Base, CRTTIFieldMessagePipe>)
      report.append(CRTTIFieldDestinations::ClassWriterCompare(lhsClass, rhsClass, *same));
    else
      report.append(CRTTIFieldDestinationsWithRTTI::ClassWriterCompare(lhsClass, rhsClass, *same));
    return report;
  }

  // The first live destination's value; `out` keeps its value when none is live.
  void Get(const CRTTIObject* owner, T& out) const override {
    const CRTTIObject* sub = nullptr;
    if (const Destination* d = FirstLive(owner, &sub)) static_cast<const Base*>(d->m_Field)->Get(sub, out);
  }
  // Every live destination, in list order. The int flag kind narrows each destination's mask
  // by its own for the length of that call, so only bits inside both masks change.
  void Set(CRTTIObject* owner, typename Base::SetArg value) const override {
    if (!owner) return;
    for (const Destination& d : m_Destinations) {
      CRTTIObject* sub = owner->GetSubObject(d.m_Index);
      if (!sub) continue;
      const Base* dest = static_cast<const Base*>(d.m_Field);
      if constexpr (std::is_same_v<Base, CRTTIFieldFlagsT<int>>) {
        const int own = this->GetMask();
        if (own != -1) {
          const int previous = dest->GetMask();
          dest->SetMask(previous & own);
          dest->Set(sub, value);
          dest->SetMask(previous);
          continue;
        }
      }
      dest->Set(sub, value);
    }
  }
};

#define QE_RTTI_EXTERN_VIRTUAL_VALUE_FIELD(T) extern template class CRTTIFieldVirtual<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_EXTERN_VIRTUAL_VALUE_FIELD)
#undef QE_RTTI_EXTERN_VIRTUAL_VALUE_FIELD
