#pragma once
// cbs::CWorldBase: the part of a level that is a world of the entity-component system: a
// unique id fixed at construction and the world index the game assigns (-1 until then).
#include <cstdint>

#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

class CWorldBase {
 public:
  // Takes a fresh id from the engine's UUID manager; never fails.
  CWorldBase();
  virtual ~CWorldBase() = default;
  CWorldBase(const CWorldBase&) = delete;
  CWorldBase& operator=(const CWorldBase&) = delete;

  std::uint64_t GetUniqueId() const { return m_UniqueId; }
  // -1 until SetWorldIndex.
  WorldIndex GetWorldIndex() const { return m_WorldIndex; }
  void SetWorldIndex(WorldIndex world) { m_WorldIndex = world; }

 private:
  std::uint64_t m_UniqueId;
  WorldIndex m_WorldIndex = -1;
};

}  // namespace cbs
