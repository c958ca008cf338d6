#pragma once
// MessageDataXform: the message that carries a transform between components.
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class MessageDataXform : public cbs::msg::MessageData {
 public:
  MessageDataXform() = default;
  explicit MessageDataXform(const mtx34& xform) : m_Xform(xform) {}
  MessageDataXform(const MessageDataXform&) = default;
  MessageDataXform& operator=(const MessageDataXform&) = default;
  ~MessageDataXform() override = default;

  // The 64-bit FNV-1a hash of "messagedataxform"; never fails.
  static constexpr cbs::msg::MessageId ID() { return rtti::gen::MessageIdFromClassName("MessageDataXform"); }
  cbs::msg::MessageId GetId() const override { return ID(); }

  mtx34 m_Xform;
};

static_assert(MessageDataXform::ID() == 0x7E880877BFDC2F3Aull);
