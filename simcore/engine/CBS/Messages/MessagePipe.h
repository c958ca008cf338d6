#pragma once
// Message pipes as reflected pipe fields see them. Least form: the pipe objects only need an
// identity here; routing belongs to the component-message subsystem.
namespace cbs::msg {

class MessagePipe {
 public:
  virtual ~MessagePipe() = default;
};

// Incoming pipe: one per class and field, shared by all objects of the class.
class MessagePipeIn : public MessagePipe {};
// Outgoing pipe: a member of each object.
class MessagePipeOut : public MessagePipe {};

namespace impl {
using MessagePipeIn = cbs::msg::MessagePipeIn;
}

}  // namespace cbs::msg
