#pragma once
// Entity-interface fields: an interface class (derived from cbs::EntityInterface) reflects
// each of its prefab-interface members (Rtti/PrefabInterface*.h) as one of these. When a
// prefab's interface is bound to an entity, the binding stores the entity's pipe, property
// or virtual field into the member through the field's Set, and reads it back with Get.
// None of them has a value of its own: no text, no buffer form, no loading, no virtual field.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/CEnumInfo.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/PrefabInterfacePipe.h"

namespace cbs {
class CEntity;
}

// The value-less operations every entity-interface field shares.
class CRTTIFieldPIBase : public CRTTIField {
 public:
  kvl::string_base<char> ToString(const CRTTIObject*) override { return kvl::string_base<char>(); }
  void FromString(CRTTIObject*, const char*) const override {}
  // Always false: the field has no text to compare.
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  CRTTIField* CreateVirtualField() const override { return nullptr; }

 protected:
  CRTTIFieldPIBase() = default;
  CRTTIFieldPIBase(const CRTTIFieldPIBase&) = default;
  explicit CRTTIFieldPIBase(const ClassReaderResolve& image) : CRTTIField(image) {}
  // The member at `offset` in `owner` (null for a null owner).
  template <class M>
  static M* Member(const CRTTIObject* owner, int offset) {
    return owner ? reinterpret_cast<M*>(const_cast<char*>(reinterpret_cast<const char*>(owner)) + offset) : nullptr;
  }
};

// A cbs::pi::IProperty member (kind 75); `GetValueRttiType` names the property's value type.
class CRTTIFieldPIProperty : public CRTTIFieldPIBase {
 public:
  CRTTIFieldPIProperty() : CRTTIFieldPIProperty(0, static_cast<ERTTIType>(0)) {}
  CRTTIFieldPIProperty(int offset, ERTTIType valueType);
  CRTTIFieldPIProperty(const CRTTIFieldPIProperty&) = default;
  // Rebuilds a stored descriptor: the field's members, then V4 offset and V2 value type.
  explicit CRTTIFieldPIProperty(const ClassReaderResolve& image);

  ERTTIType GetValueRttiType() const { return m_ValueType; }
  int GetMemberOffset() const { return m_Offset; }
  // The property the member holds; null for a null owner or an unbound member.
  virtual void Get(const CRTTIObject* owner, cbs::prop::IProperty*& out) const;
  // Hands the property to the member (unchecked); nothing for a null owner.
  virtual void Set(CRTTIObject* owner, cbs::prop::IProperty* const& value) const;

 private:
  std::int32_t m_Offset;
  ERTTIType m_ValueType;
};

// An enumeration-valued interface property; its entries describe the property's values.
// Instantiated for signed char, short, int and long long.
template <class T>
class CRTTIFieldPIPropertyEnumT : public CRTTIFieldPIProperty, public CEnumInfoT<T> {
 public:
  CRTTIFieldPIPropertyEnumT() : CRTTIFieldPIPropertyEnumT(0, nullptr) {}
  // Kind 75 over the enum value type of T's width; `subtype` names the enumeration.
  CRTTIFieldPIPropertyEnumT(int offset, const char* subtype);
  CRTTIFieldPIPropertyEnumT(const CRTTIFieldPIPropertyEnumT&) = default;

  kvl::pstring GetSubtype() const override { return this->m_EnumName; }
};

extern template class CRTTIFieldPIPropertyEnumT<signed char>;
extern template class CRTTIFieldPIPropertyEnumT<short>;
extern template class CRTTIFieldPIPropertyEnumT<int>;
extern template class CRTTIFieldPIPropertyEnumT<long long>;

// A cbs::pi::IVirtualField member (kind 77); `GetValueRttiType` names the value type.
class CRTTIFieldPIVirtualField : public CRTTIFieldPIBase {
 public:
  CRTTIFieldPIVirtualField() : CRTTIFieldPIVirtualField(0, static_cast<ERTTIType>(0)) {}
  CRTTIFieldPIVirtualField(int offset, ERTTIType valueType);
  CRTTIFieldPIVirtualField(const CRTTIFieldPIVirtualField&) = default;
  // Rebuilds a stored descriptor: the field's members, then V4 offset and V2 value type.
  explicit CRTTIFieldPIVirtualField(const ClassReaderResolve& image);

  ERTTIType GetValueRttiType() const { return m_ValueType; }
  // The virtual field the member holds; null for a null owner or an unbound member.
  virtual void Get(const CRTTIObject* owner, const CRTTIField*& out) const;
  // Hands the virtual field to the member (unchecked); nothing for a null owner.
  virtual void Set(CRTTIObject* owner, const CRTTIField* const& value) const;
  // Hands the entity to the member; nothing for a null owner.
  void SetEntity(CRTTIObject* owner, const cbs::CPointer<cbs::CEntity>& entity) const;

 private:
  std::int32_t m_Offset;
  ERTTIType m_ValueType;
};

// A cbs::pi::IMessagePipe member (kind 76); `GetPipeType` tells its direction.
class CRTTIFieldPIMessagePipe : public CRTTIFieldPIBase {
 public:
  CRTTIFieldPIMessagePipe() : CRTTIFieldPIMessagePipe(0, cbs::pi::MESSAGE_PIPE_IN) {}
  CRTTIFieldPIMessagePipe(int offset, cbs::pi::EMessagePipeType type);
  CRTTIFieldPIMessagePipe(const CRTTIFieldPIMessagePipe&) = default;
  // Rebuilds a stored descriptor: the field's members, then V4 offset and V4 pipe type.
  explicit CRTTIFieldPIMessagePipe(const ClassReaderResolve& image);

  cbs::pi::EMessagePipeType GetPipeType() const { return m_PipeType; }
  // The transmitter pipe the member holds; null for a null owner or an unbound member.
  virtual void Get(const CRTTIObject* owner, cbs::msg::MessageTransmitterPipe*& out) const;
  // Hands the pipe to the member (unchecked); nothing for a null owner.
  virtual void Set(CRTTIObject* owner, cbs::msg::MessageTransmitterPipe* const& value) const;

 private:
  std::int32_t m_Offset;
  cbs::pi::EMessagePipeType m_PipeType;
};
