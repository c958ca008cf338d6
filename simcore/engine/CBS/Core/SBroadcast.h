#pragma once
// cbs::SBroadcast: a notice an entity offers to its components one after another until one
// handles it (CEntity::Broadcast). The payload's meaning belongs to the kind.
#include <cstdint>

namespace cbs {

class CComponent;

enum EBroadcastResult : int {
  BROADCAST_NOT_HANDLED = 0,  // go on with the next component
  BROADCAST_HANDLED = 1,      // stop the walk
};

struct SBroadcast {
  std::uint32_t m_Kind = 0;
  const CComponent* m_Sender = nullptr;  // skipped by the walk; may be null
  void* m_Payload = nullptr;
};

}  // namespace cbs
