#pragma once
// Net::Repl::IGameObject: what the replication manager knows of a replicated game object.
// Least form: the interface identity only; the replication callbacks belong to the
// replication subsystem and the game objects that implement it.
namespace Net::Repl {

class IGameObject {
 public:
  virtual ~IGameObject() = default;
};

}  // namespace Net::Repl
