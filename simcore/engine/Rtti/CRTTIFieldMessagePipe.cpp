#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"
#include "simcore/engine/Rtti/RttiType.h"

// The virtual form of a pipe field: hands out the pipe of the first live destination. It
// has no value, so only the destination list and the pipe lookup are forwarded.
template <>
class CRTTIFieldVirtual<cbs::msg::MessagePipe, CRTTIFieldMessagePipe> : public CRTTIFieldMessagePipe,
                                                                         public CRTTIFieldDestinationsWithRTTI {
 public:
  explicit CRTTIFieldVirtual(ERTTIType type) {
    m_Type = type;
    m_EditFlags = 0;
  }
  const cbs::msg::MessagePipe* GetPipe(const CRTTIObject* owner) const override {
    if (!owner) return nullptr;
    const CRTTIObject* sub = nullptr;
    const Destination* d = FirstLive(owner, &sub);
    return d ? static_cast<const CRTTIFieldMessagePipe*>(d->m_Field)->GetPipe(sub) : nullptr;
  }
  cbs::msg::MessagePipe* GetPipe(CRTTIObject* owner) const override {
    if (!owner) return nullptr;
    for (const Destination& d : m_Destinations)
      if (CRTTIObject* sub = owner->GetSubObject(d.m_Index))
        return static_cast<const CRTTIFieldMessagePipe*>(d.m_Field)->GetPipe(sub);
    return nullptr;
  }
  bool IsValid(const CRTTIObject* owner) const override {
    const CRTTIObject* sub = nullptr;
    return owner && FirstLive(owner, &sub) != nullptr;
  }
  const CRTTIField** GetDestinationForField(const CRTTIField* field) override {
    for (Destination& d : m_Destinations)
      if (d.m_Field == field) return &d.m_Field;
    return nullptr;
  }
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                  kvl::string_base<char>* errors) override {
    const bool sameClass = dynamic_cast<const CRTTIFieldMessagePipe*>(destination) != nullptr;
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
};

CRTTIField* CRTTIFieldMessagePipe::CreateVirtualField() const {
  return new CRTTIFieldVirtual<cbs::msg::MessagePipe, CRTTIFieldMessagePipe>(m_Type);
}

namespace rtti {

CRTTIFieldMessagePipeIn* RegisterMessagePipeInStatic(CRTTI* cls, const char* name, const char* info, unsigned pipeKey,
                                                     const SPipeMessageHandler* handlers, int count) {
  if (!cls) return nullptr;
  auto* field = new CRTTIFieldMessagePipeInStatic<cbs::msg::impl::MessagePipeIn>(pipeKey);
  if (!RegisterField(cls, field, name, info, 0)) return nullptr;
  cbs::msg::RttiMessageDispatcher* dispatcher = cls->GetMessageDispatcherForPipe(pipeKey);
  // Without its class's table the shared pipe would ignore every message.
  static_cast<cbs::msg::impl::MessagePipeIn*>(field->GetPipe(static_cast<CRTTIObject*>(nullptr)))->Setup(dispatcher);
  for (int i = 0; dispatcher && handlers && i < count; ++i)
    if (!dispatcher->FindHandler(handlers[i].m_MessageId))
      dispatcher->AddHandler(handlers[i].m_MessageId, handlers[i].m_Handler);
  return field;
}

}  // namespace rtti
