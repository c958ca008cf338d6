#pragma once
// Replication::NullPersistence: the persistence of objects that keep nothing (never enabled,
// ignores every request).
#include "simcore/engine/Replication/IPersistence.h"

namespace Replication {

class NullPersistence final : public IPersistence {
 public:
  constexpr NullPersistence() = default;
  void EnablePersistence() override {}
  void DisablePersistence() override {}
  bool IsPersistenceEnabled() const override { return false; }
  void RestorePersistenceData() override {}
};

}  // namespace Replication
