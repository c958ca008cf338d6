#pragma once
// Object pointer fields: a handle to a component of the entity-component system. In text
// the handle is the prefab component id of the target within the owner's entity ("-1" for
// none), so a copy made from one entity to another points at the matching component there.
// Object pointer fields are not part of object documents (both Loads do nothing); prefab
// data reaches them through the resolver form of FromString.
#include <cstdint>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Replication/Support/PointerSerializer.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

namespace cbs {
class CBaseObject;
class CComponentBase;
class CEntity;
}  // namespace cbs

namespace rtti {
// The handle every object pointer field reads and writes, whatever class it points at.
using ObjPtr = cbs::CPointer<cbs::CBaseObject>;
}  // namespace rtti

class CRTTIFieldObjPtr : public CRTTIFieldWithPtr {
 public:
  // Points at cbs::CBaseObject (null while that class is not registered).
  CRTTIFieldObjPtr();
  explicit CRTTIFieldObjPtr(const CRTTI* ptrClass);
  // Rebuilds the field from a stored class block (the pointer field's members).
  explicit CRTTIFieldObjPtr(ClassReaderResolve const& image) : CRTTIFieldWithPtr(image) {}

  kvl::string_base<char> ToString(const CRTTIObject* owner) override;
  // The text's prefab component id looked up in the owner's entity; the empty handle when
  // the owner is no component, has no entity or no component has that id.
  void FromString(CRTTIObject* owner, const char* text) const override;
  // True exactly when the field holds the empty handle (the text alone names nothing).
  bool CompareStringA(const CRTTIObject* owner, const char* text) const override;
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }

  // Hands the text's id ("%llu"; all bits set when it does not parse) to the resolver; the
  // resolve pass sets the field.
  void FromString(CRTTIObject* owner, const char* text, IPtrResolver& resolver) const;
  // The target's prefab component id as unsigned decimal; "-1" for a dead handle, a target
  // that is no component or one without prefab element.
  static kvl::string_base<char> ConvertToString(rtti::ObjPtr value);
  // Always the empty handle: a prefab component id means nothing without an owner.
  rtti::ObjPtr ConvertFromString(const char* text) const;
  // A virtual field of this kind with no destinations; null when out of memory.
  CRTTIField* CreateVirtualField() const override;
  virtual void Get(const CRTTIObject* owner, rtti::ObjPtr& out) const = 0;
  virtual void Set(CRTTIObject* owner, rtti::ObjPtr value) const = 0;
};

namespace rtti::detail {

// The component with the prefab component id in the owner's entity; the empty handle when
// the owner is no component, has no entity or none matches.
ObjPtr FindComponentByPcId(const CRTTIObject* owner, std::uint32_t pcid);
// The entity's first component whose prefab element reports the id; null when none.
cbs::CComponentBase* FindEntityComponentByPcId(const cbs::CEntity* entity, std::uint32_t pcid);
// The prefab component id of the handle's live target; false when there is none.
bool GetComponentPcId(ObjPtr value, std::uint32_t& pcid);

}  // namespace rtti::detail

// A cbs::CPointer<T> at a member offset of the holder, with optional accessors; owns
// nothing. Its buffer form is the replication form of the handle.
template <class T>
class CRTTIFieldObjPtrNative : public CRTTIFieldObjPtr {
 public:
  using Value = cbs::CPointer<T>;
  using Getter = void (*)(const CRTTIObject* holder, Value& out);
  using Setter = bool (*)(CRTTIObject* holder, const Value& value);

  CRTTIFieldObjPtrNative(const CRTTI* ptrClass, std::int32_t offset, Getter getter = nullptr,
                         Setter setter = nullptr)
      : CRTTIFieldObjPtr(ptrClass), m_Offset(offset), m_Setter(setter), m_Getter(getter) {}

  ESizeType GetSizeType() const override { return SIZE_DYNAMIC; }
  // The component property holding the member; null unless the field is a property.
  cbs::prop::IProperty* GetProperty(const CRTTIObject* owner) const override {
    if (!this->IsProperty() || owner == nullptr) return nullptr;
    char* value =
        rtti::detail::PtrFieldMember(rtti::detail::GetFieldHolder(owner, m_Flags), m_Offset);
    return reinterpret_cast<cbs::prop::IProperty*>(value -
                                                   rtti::detail::kPropertyValueOffset<Value>);
  }
  int GetBufferDataSize(const CRTTIObject* owner) const override {
    rtti::ObjPtr value;
    Get(owner, value);
    return Replication::Support::PointerSerializer::Size(
        cbs::CPointer<const cbs::CBaseObject>(value.GetHandle()));
  }
  // The serialized handle; 0 (nothing written) when `capacity` is short.
  int ToBuffer(const CRTTIObject* owner, char* out, int capacity) const override {
    rtti::ObjPtr value;
    Get(owner, value);
    const cbs::CPointer<const cbs::CBaseObject> handle(value.GetHandle());
    const int size = Replication::Support::PointerSerializer::Size(handle);
    if (capacity < size) return 0;
    Replication::Support::PointerSerializer::Serialize(out, handle);
    return size;
  }
  int FromBuffer(CRTTIObject* owner, const char* in) const override {
    Set(owner, Replication::Support::PointerSerializer::Deserialize(in, *owner));
    return Replication::Support::PointerSerializer::Size(in);
  }
  void Get(const CRTTIObject* owner, rtti::ObjPtr& out) const override {
    const CRTTIObject* holder = rtti::detail::GetFieldHolder(owner, m_Flags);
    Value value;
    if (m_Getter)
      m_Getter(holder, value);
    else
      value = *reinterpret_cast<const Value*>(rtti::detail::PtrFieldMember(holder, m_Offset));
    out = rtti::ObjPtr(value.GetHandle());
  }
  // Stored unless a setter refuses it. The handle is taken as a T's: resolvers and callers
  // give handles of the pointed class.
  void Set(CRTTIObject* owner, rtti::ObjPtr value) const override {
    CRTTIObject* holder = const_cast<CRTTIObject*>(rtti::detail::GetFieldHolder(owner, m_Flags));
    const Value typed(value.GetHandle());
    if (m_Setter && !m_Setter(holder, typed)) return;
    *reinterpret_cast<Value*>(rtti::detail::PtrFieldMember(holder, m_Offset)) = typed;
  }

 private:
  std::int32_t m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};
