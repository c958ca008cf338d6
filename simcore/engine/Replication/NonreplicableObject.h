#pragma once
// Replication::NonreplicableObject: the stateless replication object of everything that does
// not replicate (fixed answers: not replicable, not replicated, no owner, yet "owner" so local
// code may act). One process-wide instance sits in the default features.
#include "simcore/engine/Replication/IObject.h"

namespace Replication {

class NonreplicableObject final : public IObject {
 public:
  constexpr NonreplicableObject() = default;
  bool IsReplicable() const override { return false; }
  bool IsReplicated() const override { return false; }
  void RequestOwnership() override {}
  std::uint16_t GetOwnerId() const override { return 0xFFFF; }
  bool IsOwner() const override { return true; }
};

}  // namespace Replication
