#pragma once
// cbs::CSystemCallManager: the per-frame calls registered with one system. Single calls
// (handler + component) are written into a per-thread-slot store so threads rarely share a
// lock, and merged into slot 0 when the world and kind run; for every (handler, component)
// the operation with the latest sequence number wins. System calls (handler + object) are
// kept per world and kind. Owned by its system; created on first need. Final: callers that
// hold the concrete class call the generic bases' operations without a virtual call.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "simcore/engine/CBS/Core/CCallManagerGeneric.h"
#include "simcore/engine/CBS/Core/CSystemCallManagerGeneric.h"
#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/CBS/Core/Memory.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {

class CComponent;
class CComponentBase;
class CComponentSystemManager;
class CSystemBase;
class ICallable;

// Counts per call kind (0..4), added up over systems by GetFrameStats.
struct CallManagerFrameStats {
  std::uint64_t m_Calls[Call::kCount] = {};
};

// The key of one single call: its handler and its component. A pooled component is named by
// its handle (calls of one handler run in handle order and a destroyed component's call is
// found dead without touching its memory); one outside the pool (handle 0) by its address.
struct CSingleCall {
  std::uintptr_t m_Handler;
  std::uint64_t m_Handle;
  const CComponent* m_Component;
  bool operator<(const CSingleCall& o) const {
    if (m_Handler != o.m_Handler) return m_Handler < o.m_Handler;
    if (m_Handle != o.m_Handle) return m_Handle < o.m_Handle;
    return reinterpret_cast<std::uintptr_t>(m_Component) < reinterpret_cast<std::uintptr_t>(o.m_Component);
  }
};

class CSystemCallManager final : public CCallManagerGeneric, public CSystemCallManagerGeneric {
 public:
  using CCallManagerGeneric::SingleHandler;
  using CSystemCallManagerGeneric::SystemHandler;

  static constexpr unsigned kThreadSlots = 33;
  static constexpr int kWorlds = 64;
  // GetSlot's answer for a value that is no call kind; no store holds it.
  static constexpr int kNoSlot = 0x7FFFFFFF;

  CSystemCallManager(CSystemBase* system, CComponentSystemManager* manager);
  ~CSystemCallManager() override;
  CSystemCallManager(const CSystemCallManager&) = delete;
  CSystemCallManager& operator=(const CSystemCallManager&) = delete;

  // Registers (or brings back) the call of `handler` on `component` for `kind`, from the
  // calling thread's slot. Ignored for a null or dead component, a world outside 0..63;
  // logged and ignored for a bad kind or a thread slot of 33 or more.
  void AddCall(CComponent* component, SingleHandler handler, Call::TYPE kind) override;
  // Marks that call removed; the same rejections as AddCall.
  void RemoveCall(CComponent* component, SingleHandler handler, Call::TYPE kind) override;
  // Marks every call of the component removed, in all kinds; the same rejections.
  void UnregisterCalls(CComponent* component);
  // The same three with an explicit thread slot, for callers that know theirs.
  void AddCallFromSlot(unsigned slot, CComponent* component, SingleHandler handler, Call::TYPE kind);
  void RemoveCallFromSlot(unsigned slot, CComponent* component, SingleHandler handler, Call::TYPE kind);
  void UnregisterCallsFromSlot(unsigned slot, CComponent* component);

  // Registers or replaces the system call (callable, handler) of a world and kind; ignored
  // (logged) for a world outside 0..63 or a bad kind.
  void AddSystemCall(WorldIndex world, ICallable* callable, void* object, const SystemHandler& handler,
                     Call::TYPE kind) override;
  // Marks it removed; nothing when the callable never registered one.
  void RemoveSystemCall(WorldIndex world, ICallable* callable, void* object, const SystemHandler& handler,
                        Call::TYPE kind) override;

  // Runs the single calls of a world and kind: every live call when `forAll`, else the
  // callable components' calls (limited to the system's frame updates, continuing next
  // frame where it stopped). Nothing for a bad world or kind.
  void InvokeSingleCalls(WorldIndex world, Call::TYPE kind, bool forAll, const char* label = "");
  // Runs the live system calls of a world and kind; nothing for a bad world or kind.
  void InvokeSystemCalls(WorldIndex world, Call::TYPE kind, const char* label = "");

  // Adds, per kind, the single calls held over all thread slots and worlds (removed ones not
  // yet erased and ones not yet collected included; system calls not) to `stats`. Takes no
  // lock: a count read while calls are added may be stale.
  void GetFrameStats(CallManagerFrameStats& stats) const;
  // Adds the single and system calls run so far, per kind, to `stats`.
  void GetInvokedCalls(CallManagerFrameStats& stats) const;
  // Makes sure the budget cursors exist (needed once the system's frame updates are set).
  void Debug_EnsureSingleSlotsCreated();

  // The stored kind of `kind`: 0..4 kept, 6/7 mapped by the game's editor mode, anything
  // else kNoSlot.
  static int GetSlot(Call::TYPE kind);
  // The calling thread's slot: the job manager's task thread index, 0 without one.
  static unsigned CurrentThreadSlot();
  // Whether the regular dispatch runs a component's calls (active, no activation pending).
  static bool IsCallable(const CComponent* component);

 private:
  using Key = CSingleCall;
  static Key MakeKey(SingleHandler handler, const CComponent* component);
  static bool IsKeyLive(const Key& key);
  struct CallState {
    bool m_Removed = false;
    std::uint64_t m_Sequence = 0;
  };
  using CallSet =
      std::map<Key, CallState, std::less<Key>, memory::LegacyAllocator<memory::kCalls, std::pair<const Key, CallState>>>;
  using UnregisterSet = std::map<const CComponent*, std::uint64_t, std::less<const CComponent*>,
                                 memory::LegacyAllocator<memory::kCalls, std::pair<const CComponent* const, std::uint64_t>>>;
  struct SystemKey {
    std::uintptr_t m_Callable;
    std::uintptr_t m_Handler;
    bool operator<(const SystemKey& o) const {
      return m_Callable != o.m_Callable ? m_Callable < o.m_Callable : m_Handler < o.m_Handler;
    }
  };
  struct SystemCall {
    void* m_Object = nullptr;
    SystemHandler m_Handler = nullptr;
    ICallable* m_Callable = nullptr;
  };
  using SystemCallSet =
      std::map<SystemKey, SystemCall, std::less<SystemKey>, memory::LegacyAllocator<memory::kCalls, std::pair<const SystemKey, SystemCall>>>;
  using Cursors = std::array<std::array<std::optional<Key>, Call::kCount>, kWorlds>;

  bool CheckSingle(unsigned slot, const CComponent* component, Call::TYPE kind, int& k, int& w) const;
  CallSet& CollectCalls_NoLock(unsigned world, int kind);
  std::uint64_t NextSequence() { return ++m_Sequence; }
  static unsigned SingleLock(unsigned slot, unsigned world) { return (0u - 3u * (slot + world)) & 63u; }
  static unsigned SystemLock(unsigned world) { return (0u - 3u * world) & 63u; }

  std::unique_ptr<CallSet[]> m_SingleCalls;                // [slot][world][kind]
  std::unique_ptr<UnregisterSet[]> m_UnregisteredCalls;  // [slot][world][kind]
  std::atomic<std::uint64_t> m_Sequence{0};
  std::unique_ptr<SystemCallSet[]> m_SystemCalls;  // [world][kind]
  std::unique_ptr<Cursors> m_Cursors;
  std::array<std::atomic<std::uint64_t>, Call::kCount> m_Stats{};
  CSystemBase* m_System;
  CComponentSystemManager* m_Manager;
};

}  // namespace cbs
