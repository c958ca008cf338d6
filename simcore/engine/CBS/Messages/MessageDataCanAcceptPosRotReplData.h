#pragma once
// MessageDataCanAcceptPosRotReplData: the question a transform asks before it applies a
// replicated position and rotation. Receivers get the message as a const reference and answer
// in place, so the answer members are mutable and the refusing operations const.
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class MessageDataCanAcceptPosRotReplData : public cbs::msg::MessageData {
 public:
  MessageDataCanAcceptPosRotReplData() = default;
  ~MessageDataCanAcceptPosRotReplData() override = default;

  // The 64-bit FNV-1a hash of the lower-cased class name; never fails.
  static constexpr cbs::msg::MessageId ID() {
    return rtti::gen::MessageIdFromClassName("MessageDataCanAcceptPosRotReplData");
  }
  cbs::msg::MessageId GetId() const override { return ID(); }

  // Whether the replicated position / rotation may be applied; true until someone refuses.
  bool CanAcceptPosData() const { return m_AcceptPosition; }
  bool CanAcceptRotData() const { return m_AcceptRotation; }
  // Refuse the replicated position / rotation (answering components call these).
  void DontAcceptPositionData() const { m_AcceptPosition = false; }
  void DontAcceptRotationData() const { m_AcceptRotation = false; }

  // Set by any component that answers.
  mutable bool m_Handled = false;
  mutable bool m_AcceptRotation = true;
  mutable bool m_AcceptPosition = true;
};

static_assert(MessageDataCanAcceptPosRotReplData::ID() == 0x18D65410AA117DC0ull);
