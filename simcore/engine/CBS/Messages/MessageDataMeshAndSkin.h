#pragma once
// MessageDataMeshAndSkin: asks mesh components to switch to another mesh and skin. Least
// form: the members and the id; the class's registration and its handling belong to the
// mesh components.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Messages/MessageData.h"

namespace cbs::msg {

class MessageDataMeshAndSkin : public MessageData {
 public:
  static constexpr MessageId ID() { return HashMessageName("MessageDataMeshAndSkin"); }
  MessageId GetId() const override { return ID(); }

  kvl::string_base<char> m_MeshName;
  kvl::string_base<char> m_SkinName;
};

}  // namespace cbs::msg
