#pragma once
// Base of every component message: a reflected object whose type is named by a fixed 64-bit
// id, the FNV-1a hash of its lower-cased class name, returned by both GetId and static ID().
#include <cstdint>

#include "simcore/engine/CBS/Messages/IMessageData.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

namespace cbs::msg {

class MessageData : public CRTTIObject, public IMessageData {
  QE_RTTI_DECLARE_CLASS(cbs::msg::MessageData)

 public:
  MessageData() = default;
  MessageData(const MessageData&) = default;
  MessageData(MessageData&&) = default;
  MessageData& operator=(const MessageData&) = default;
  MessageData& operator=(MessageData&&) = default;
  ~MessageData() override = default;

  // The bare class name's hash; message classes answer their own.
  static constexpr MessageId ID() { return HashMessageName("MessageData"); }
  MessageId GetId() const override { return ID(); }
};

static_assert(MessageData::ID() == 0xB4475A6FD6FFB2ECull);

}  // namespace cbs::msg
