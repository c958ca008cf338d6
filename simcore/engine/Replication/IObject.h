#pragma once
// Replication::IObject: everything an entity or game object asks about its own replication.
// Least form: the queries the entity forwards (replicable, replicated, ownership); the rest of
// the interface comes with the replication object records.
#include <array>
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
  // The object's 12-byte network id and the flag byte that go into its network pointer; all
  // 0xFF and 255 (no network pointer) for an object that is not on the network.
  virtual std::array<unsigned char, 12> GetNetId() const {
    std::array<unsigned char, 12> id;
    id.fill(0xFF);
    return id;
  }
  virtual std::uint8_t GetNetIdx() const { return 0xFF; }

 protected:
  IObject() = default;
  IObject(const IObject&) = default;
  IObject& operator=(const IObject&) = default;
};

}  // namespace Replication
