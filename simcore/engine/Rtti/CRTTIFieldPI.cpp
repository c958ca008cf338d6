#include "simcore/engine/Rtti/CRTTIFieldPI.h"

#include <cstdint>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/PrefabInterfaceProperty.h"
#include "simcore/engine/Rtti/PrefabInterfaceVirtualField.h"

namespace {

// The offset and the second member of an interface field's image; false (both left) when
// the block ends first.
template <class Second>
bool PiReadImageTail(const ClassReaderResolve& image, std::int32_t& offset, Second& second) {
  std::int32_t o = 0;
  Second s{};
  if (!image.ReadValue(&o, 4) || !image.ReadValue(&s, sizeof(Second))) return false;
  offset = o;
  second = s;
  return true;
}

void PiLogShortImage(const char* kind, const char* name, unsigned block) {
  SC_LOG_ERROR("{} image '{}' (block 0x{:08X}): block ends before its offset and type; both 0", kind, name, block);
}

}  // namespace

// --- Section: properties

CRTTIFieldPIProperty::CRTTIFieldPIProperty(int offset, ERTTIType valueType) : m_Offset(offset), m_ValueType(valueType) {
  m_Type = RTTI_TYPE_PI_PROPERTY;
  m_EditFlags = 0;
}

CRTTIFieldPIProperty::CRTTIFieldPIProperty(const ClassReaderResolve& image)
    : CRTTIFieldPIBase(image), m_Offset(0), m_ValueType(static_cast<ERTTIType>(0)) {
  std::uint16_t type = 0;
  if (PiReadImageTail(image, m_Offset, type))
    m_ValueType = static_cast<ERTTIType>(type);
  else
    PiLogShortImage("CRTTIFieldPIProperty", GetName(), image.GetClassId());
}

void CRTTIFieldPIProperty::Get(const CRTTIObject* owner, cbs::prop::IProperty*& out) const {
  const cbs::pi::IProperty* member = Member<const cbs::pi::IProperty>(owner, m_Offset);
  out = member ? member->GetPointer() : nullptr;
}

void CRTTIFieldPIProperty::Set(CRTTIObject* owner, cbs::prop::IProperty* const& value) const {
  if (cbs::pi::IProperty* member = Member<cbs::pi::IProperty>(owner, m_Offset)) member->SetPointer(value);
}

template <class T>
CRTTIFieldPIPropertyEnumT<T>::CRTTIFieldPIPropertyEnumT(int offset, const char* subtype)
    : CRTTIFieldPIProperty(offset, rtti::EnumFieldTraits<T>::kEnum) {
  m_Subtype = kvl::pstring(subtype != nullptr ? subtype : "");
}

template class CRTTIFieldPIPropertyEnumT<signed char>;
template class CRTTIFieldPIPropertyEnumT<short>;
template class CRTTIFieldPIPropertyEnumT<int>;
template class CRTTIFieldPIPropertyEnumT<long long>;

// --- Section: virtual fields

CRTTIFieldPIVirtualField::CRTTIFieldPIVirtualField(int offset, ERTTIType valueType)
    : m_Offset(offset), m_ValueType(valueType) {
  m_Type = RTTI_TYPE_PI_VIRTUAL_FIELD;
  m_EditFlags = 0;
}

CRTTIFieldPIVirtualField::CRTTIFieldPIVirtualField(const ClassReaderResolve& image)
    : CRTTIFieldPIBase(image), m_Offset(0), m_ValueType(static_cast<ERTTIType>(0)) {
  std::uint16_t type = 0;
  if (PiReadImageTail(image, m_Offset, type))
    m_ValueType = static_cast<ERTTIType>(type);
  else
    PiLogShortImage("CRTTIFieldPIVirtualField", GetName(), image.GetClassId());
}

void CRTTIFieldPIVirtualField::Get(const CRTTIObject* owner, const CRTTIField*& out) const {
  const cbs::pi::IVirtualField* member = Member<const cbs::pi::IVirtualField>(owner, m_Offset);
  out = member ? member->GetPointer() : nullptr;
}

void CRTTIFieldPIVirtualField::Set(CRTTIObject* owner, const CRTTIField* const& value) const {
  if (cbs::pi::IVirtualField* member = Member<cbs::pi::IVirtualField>(owner, m_Offset)) member->SetPointer(value);
}

void CRTTIFieldPIVirtualField::SetEntity(CRTTIObject* owner, const cbs::CPointer<cbs::CEntity>& entity) const {
  if (cbs::pi::IVirtualField* member = Member<cbs::pi::IVirtualField>(owner, m_Offset)) member->SetEntity(entity);
}

// --- Section: message pipes

CRTTIFieldPIMessagePipe::CRTTIFieldPIMessagePipe(int offset, cbs::pi::EMessagePipeType type)
    : m_Offset(offset), m_PipeType(type) {
  m_Type = RTTI_TYPE_PI_MESSAGE_PIPE;
  m_EditFlags = 0;
}

CRTTIFieldPIMessagePipe::CRTTIFieldPIMessagePipe(const ClassReaderResolve& image)
    : CRTTIFieldPIBase(image), m_Offset(0), m_PipeType(cbs::pi::MESSAGE_PIPE_IN) {
  std::int32_t type = 0;
  if (PiReadImageTail(image, m_Offset, type))
    m_PipeType = type == cbs::pi::MESSAGE_PIPE_OUT ? cbs::pi::MESSAGE_PIPE_OUT : cbs::pi::MESSAGE_PIPE_IN;
  else
    PiLogShortImage("CRTTIFieldPIMessagePipe", GetName(), image.GetClassId());
}

void CRTTIFieldPIMessagePipe::Get(const CRTTIObject* owner, cbs::msg::MessageTransmitterPipe*& out) const {
  const cbs::pi::IMessagePipe* member = Member<const cbs::pi::IMessagePipe>(owner, m_Offset);
  out = member ? member->GetPointer() : nullptr;
}

void CRTTIFieldPIMessagePipe::Set(CRTTIObject* owner, cbs::msg::MessageTransmitterPipe* const& value) const {
  if (cbs::pi::IMessagePipe* member = Member<cbs::pi::IMessagePipe>(owner, m_Offset)) member->SetPointer(value);
}
