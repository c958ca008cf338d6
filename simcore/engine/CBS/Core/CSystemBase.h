#pragma once
// cbs::CSystemBase: the one system object serving a component type. It holds the type's
// element size, its components-pool index, its frame-skip settings and the callable flags
// of the per-frame dispatch; the class templates in CComponentSystem.h implement the rest.
#include <atomic>
#include <cstdint>

#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/CBS/Core/ICallable.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

class CSystemCallManager;
class CComponentBase;
class CComponent;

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

class CSystemBase : public ICallable {
 public:
  // Bits of GetFlags(): set once each, never cleared.
  static constexpr std::uint8_t kFlagCallable = 1;
  static constexpr std::uint8_t kFlagCallableSystem = 2;
  static constexpr std::uint8_t kFlagRegistered = 4;
  static constexpr std::uint8_t kFlagReleaseChecked = 8;
  static constexpr std::uint8_t kFlagDefaultRelease = 16;

  explicit CSystemBase(unsigned instanceSize) : m_ElementSize(instanceSize) {}
  // Deletes the call manager, if any.
  ~CSystemBase() override;
  CSystemBase(const CSystemBase&) = delete;
  CSystemBase& operator=(const CSystemBase&) = delete;

  // kInvalidSystemIndex while the components pool has not given the system an index.
  SystemIndex GetSystemId() const { return m_SystemId; }
  void SetSystemId(SystemIndex index) { m_SystemId = index; }
  // True while the system has no pool index: it can create no components.
  bool IsAbstract() const { return m_SystemId == kInvalidSystemIndex; }
  // Size in bytes of one object of the served type.
  unsigned GetInstanceSize() const { return m_ElementSize; }
  unsigned GetElementSize() const { return m_ElementSize; }
  std::uint32_t GetFlags() const { return m_Flags; }

  SSystemFrameDescriptor& GetFrameDescriptor() { return m_FrameDescriptor; }
  const SSystemFrameDescriptor& GetFrameDescriptor() const { return m_FrameDescriptor; }
  // True when the system runs in `frame`: interval 0, or (frame + offset) a multiple of the
  // interval (unsigned 32-bit sum, so it wraps rather than overflows).
  bool CanInvokeFrame(unsigned frame) const {
    if (m_FrameDescriptor.m_FrameInterval == 0) return true;
    return (frame + m_FrameDescriptor.m_FrameOffset) % m_FrameDescriptor.m_FrameInterval == 0;
  }

  bool HasSystemCallManager() const { return m_CallManager.load(std::memory_order_acquire) != nullptr; }
  // The system's call manager, made on first request under the registry lock (safe from
  // any thread). Fatal when it cannot be allocated.
  CSystemCallManager& GetSystemCallManager();
  // Queue the system once for the single-call / system-call dispatch lists.
  void RegisterAsCallable();
  void RegisterAsCallableSystem();
  // Single calls of the world and kind, when the world is below 64 and calls exist.
  void CallHandlers(WorldIndex world, Call::TYPE type, bool forAll);
  // System calls of the world and kind (when any), then in every case CallSystemMethods.
  void CallSystemHandlers(WorldIndex world, Call::TYPE type);

  // Set by the class templates when a system-level call is first added; false until then.
  void OnRegister() override { m_Flags.fetch_or(kFlagRegistered); }
  bool WasRegistered() const override { return (m_Flags & kFlagRegistered) != 0; }
  // The served type's class; null unless the class template provides it.
  const CRTTI* GetCallableRTTI() const override { return nullptr; }

  // Objects of `cls` allocated in `world`, plus those of every derived class when
  // `includeDerived`; classes without a pooled system, and worlds of 64 or more, add 0.
  static unsigned Count(WorldIndex world, const CRTTI* cls, bool includeDerived);

  // A new object of the served type in `world`; null for abstract systems and for levels
  // of the class templates that do not create that kind of object.
  virtual CComponentBase* CreateObject(WorldIndex) { return nullptr; }
  // Only component systems create components, only component-base systems component bases.
  virtual CComponent* CreateComponent(WorldIndex) { return nullptr; }
  virtual CComponentBase* CreateComponentBase(WorldIndex) { return nullptr; }
  // Runs the object's OnRelease, then releases it to the pool; nothing for a handle of no
  // live object, a stale or an already released one.
  virtual void Release(detail::Handle handle);
  // True when Release is this class's own (no system class overrides it), so a caller that
  // resolved the object already may run OnRelease and the pool's release itself. Worked out
  // on the first call; never fails.
  bool HasDefaultRelease() const {
    const std::uint8_t flags = m_Flags.load(std::memory_order_relaxed);
    if (flags & kFlagReleaseChecked) return (flags & kFlagDefaultRelease) != 0;
    return CheckDefaultRelease();
  }

  // A world of that index was created / is going; the class templates keep per-world data.
  virtual void WorldCreated(WorldIndex) {}
  virtual void WorldDestroyed(WorldIndex) {}

  // Runs the class's call-table entry for `type` on its components (and its derived
  // classes') in `world`; nothing for a world of 64 or more or an empty slot.
  virtual void CallSystemMethods(WorldIndex world, Call::TYPE type) = 0;

 protected:
  friend class CSystemCallManager;
  void SetFlag(std::uint8_t flag) { m_Flags.fetch_or(flag); }

 private:
  bool CheckDefaultRelease() const;

  std::atomic<CSystemCallManager*> m_CallManager{nullptr};
  SSystemFrameDescriptor m_FrameDescriptor;
  mutable std::atomic<std::uint8_t> m_Flags{0};
  unsigned m_ElementSize = 0;
  SystemIndex m_SystemId = kInvalidSystemIndex;
};

}  // namespace cbs
