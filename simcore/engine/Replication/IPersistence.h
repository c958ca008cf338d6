#pragma once
// Replication::IPersistence: whether and how an object's replicated state is kept in the
// level's persistence repository.
namespace Replication {

class IPersistence {
 public:
  // Makes the object persistent.
  virtual void EnablePersistence() = 0;
  // Stops making it persistent.
  virtual void DisablePersistence() = 0;
  virtual bool IsPersistenceEnabled() const = 0;
  // Loads the repository's state into the object; nothing when there is none.
  virtual void RestorePersistenceData() = 0;
  virtual ~IPersistence() = default;

 protected:
  IPersistence() = default;
  IPersistence(const IPersistence&) = default;
  IPersistence& operator=(const IPersistence&) = default;
};

}  // namespace Replication
