#pragma once
// Base of the message-pipe field descriptors (type codes RTTI_TYPE_MESSAGE_PIPE_IN and
// RTTI_TYPE_MESSAGE_PIPE_OUT). A class keeps these apart from its value fields.
#include "simcore/engine/Rtti/CRTTIField.h"

class CRTTIFieldMessagePipe : public CRTTIField {
 public:
  CRTTIFieldMessagePipe() = default;
  ~CRTTIFieldMessagePipe() override = default;
};
