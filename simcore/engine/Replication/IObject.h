#pragma once
// Replication::IObject: everything an entity or game object asks about its own replication.
// Least form: the queries the entity forwards (replicable, replicated, ownership); the rest of
// the interface comes with the replication object records.
#include <cstdint>

namespace Replication {

class IObject {
 public:
  virtual ~IObject() = default;
  // Whether the object takes part in replication at all (a net object is bound).
  virtual bool IsReplicable() const = 0;
  // Whether it is replicated right now.
  virtual bool IsReplicated() const = 0;
  // Asks for ownership to pass to the local peer; nothing when that cannot be done.
  virtual void RequestOwnership() = 0;
  // The owning peer; 0xFFFF when there is none.
  virtual std::uint16_t GetOwnerId() const = 0;
  // Whether the local peer owns the object.
  virtual bool IsOwner() const = 0;

 protected:
  IObject() = default;
  IObject(const IObject&) = default;
  IObject& operator=(const IObject&) = default;
};

}  // namespace Replication
