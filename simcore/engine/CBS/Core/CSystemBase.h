#pragma once
// cbs::CSystemBase: the one system object serving a component type. It holds the type's
// element size, its components-pool index, its frame-skip settings and the callable flags
// of the per-frame dispatch; the class templates in CComponentSystem.h implement the rest.
#include <cstdint>

#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

using SystemIndex = std::uint32_t;
inline constexpr SystemIndex kInvalidSystemIndex = 0xFFFFFFFFu;
// World indices 0..63 hold components; 64 and above name no world.
inline constexpr int kMaxWorlds = 64;

// How often a system runs: every frame (interval 0) or every n-th frame with a phase
// offset; m_FrameUpdates caps single calls per call kind and world (0 = no cap).
struct SSystemFrameDescriptor {
  std::uint16_t m_FrameInterval = 0;
  std::uint16_t m_FrameOffset = 0;
  std::uint16_t m_FrameUpdates = 0;
};

class CSystemBase {
 public:
  // Bits of GetFlags(): set once each, never cleared.
  static constexpr std::uint8_t kFlagCallable = 1;
  static constexpr std::uint8_t kFlagCallableSystem = 2;
  static constexpr std::uint8_t kFlagRegistered = 4;

  explicit CSystemBase(unsigned instanceSize) : m_InstanceSize(instanceSize) {}
  virtual ~CSystemBase() = default;
  CSystemBase(const CSystemBase&) = delete;
  CSystemBase& operator=(const CSystemBase&) = delete;

  // kInvalidSystemIndex while the components pool has not given the system an index.
  SystemIndex GetSystemId() const { return m_SystemIndex; }
  void SetSystemId(SystemIndex index) { m_SystemIndex = index; }
  // True while the system has no pool index: it can create no components.
  bool IsAbstract() const { return m_SystemIndex == kInvalidSystemIndex; }
  // Size in bytes of one object of the served type.
  unsigned GetInstanceSize() const { return m_InstanceSize; }
  unsigned GetElementSize() const { return m_InstanceSize; }
  std::uint32_t GetFlags() const { return m_Flags; }

  SSystemFrameDescriptor& GetFrameDescriptor() { return m_FrameDescriptor; }
  const SSystemFrameDescriptor& GetFrameDescriptor() const { return m_FrameDescriptor; }
  // True when the system runs in `frame`: interval 0, or (frame + offset) a multiple of the
  // interval (unsigned 32-bit sum, so it wraps rather than overflows).
  bool CanInvokeFrame(unsigned frame) const {
    if (m_FrameDescriptor.m_FrameInterval == 0) return true;
    return (frame + m_FrameDescriptor.m_FrameOffset) % m_FrameDescriptor.m_FrameInterval == 0;
  }

  // Set by the class templates when a system-level call is first added; false until then.
  void OnRegister() { m_Flags |= kFlagRegistered; }
  bool WasRegistered() const { return (m_Flags & kFlagRegistered) != 0; }

  // Objects of `cls` allocated in `world`, plus those of every derived class when
  // `includeDerived`; classes without a pooled system, and worlds of 64 or more, add 0.
  static unsigned Count(WorldIndex world, const CRTTI* cls, bool includeDerived);

  // Runs the class's call-table entry for `type` on its components (and its derived
  // classes') in `world`; nothing for a world of 64 or more or an empty slot.
  virtual void CallSystemMethods(WorldIndex world, Call::TYPE type) = 0;

 protected:
  void SetFlag(std::uint8_t flag) { m_Flags |= flag; }

 private:
  SSystemFrameDescriptor m_FrameDescriptor;
  std::uint8_t m_Flags = 0;
  unsigned m_InstanceSize = 0;
  SystemIndex m_SystemIndex = kInvalidSystemIndex;
};

}  // namespace cbs
