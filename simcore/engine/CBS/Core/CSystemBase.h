#pragma once
// cbs::CSystemBase: the owner of one component class's components in the components pool.
// Least form until the entity-component core is built: instance size, pool index and the
// per-frame dispatch hook that the class tables implement.
#include <cstdint>

#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

using SystemIndex = std::uint32_t;
inline constexpr SystemIndex kInvalidSystemIndex = 0xFFFFFFFFu;
// World indices 0..63 hold components; 64 and above name no world.
inline constexpr int kMaxWorlds = 64;

class CSystemBase {
 public:
  explicit CSystemBase(unsigned instanceSize) : m_InstanceSize(instanceSize) {}
  virtual ~CSystemBase() = default;
  CSystemBase(const CSystemBase&) = delete;
  CSystemBase& operator=(const CSystemBase&) = delete;

  // kInvalidSystemIndex while the components pool has not given the system an index.
  SystemIndex GetSystemId() const { return m_SystemIndex; }
  void SetSystemId(SystemIndex index) { m_SystemIndex = index; }
  unsigned GetInstanceSize() const { return m_InstanceSize; }
  std::uint32_t GetFlags() const { return m_Flags; }

  // Runs the class's call-table entry for `type` on its components (and its derived
  // classes') in `world`; nothing for a world of 64 or more or an empty slot.
  virtual void CallSystemMethods(WorldIndex world, Call::TYPE type) = 0;

 private:
  unsigned m_InstanceSize = 0;
  SystemIndex m_SystemIndex = kInvalidSystemIndex;
  std::uint32_t m_Flags = 0;
};

}  // namespace cbs
