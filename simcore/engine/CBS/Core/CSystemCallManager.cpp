#include "simcore/engine/CBS/Core/CSystemCallManager.h"

#include <mutex>
#include <vector>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/dumpkit/DumpKit.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/ICallable.h"
#include "simcore/engine/Game/IGame.h"

namespace cbs {

namespace {

constexpr std::size_t kScmSetsPerSlot = static_cast<std::size_t>(CSystemCallManager::kWorlds) * Call::kCount;

std::size_t ScmSingleIndex(unsigned slot, unsigned world, int kind) {
  return slot * kScmSetsPerSlot + world * static_cast<std::size_t>(Call::kCount) + static_cast<std::size_t>(kind);
}

// A component outside the pool is live while it says it is alive.
bool ScmCallTargetLive(const CComponent* component) {
  return component != nullptr && (component->GetComponentFlags() & FComponent::IS_ALIVE) != 0;
}

}  // namespace

CSystemCallManager::CSystemCallManager(CSystemBase* system, CComponentSystemManager* manager)
    : m_SingleCalls(new CallSet[kThreadSlots * kScmSetsPerSlot]),
      m_UnregisteredCalls(new UnregisterSet[kThreadSlots * kScmSetsPerSlot]),
      m_SystemCalls(new SystemCallSet[kScmSetsPerSlot]),
      m_System(system),
      m_Manager(manager) {}

CSystemCallManager::~CSystemCallManager() = default;

int CSystemCallManager::GetSlot(Call::TYPE kind) {
  const int value = static_cast<int>(kind);
  if (value >= 0 && value < Call::kCount) return value;
  if (value == 6 || value == 7) {
    const IGame* game = IGame::GetGame();
    const bool editor = game != nullptr && game->IsEditor();
    return value == 6 ? (editor ? Call::OnFrameEditor : Call::OnFrame)
                      : (editor ? Call::OnPostUpdateEditor : Call::OnPostUpdate);
  }
  return kNoSlot;
}

unsigned CSystemCallManager::CurrentThreadSlot() {
  return g_MDJobManager != nullptr ? g_MDJobManager->GetTaskThreadIndex() : 0u;
}

CSystemCallManager::Key CSystemCallManager::MakeKey(SingleHandler handler, const CComponent* component) {
  return Key{reinterpret_cast<std::uintptr_t>(handler), static_cast<std::uint64_t>(component->GetHandle()), component};
}

bool CSystemCallManager::IsKeyLive(const Key& key) {
  if (key.m_Handle != 0)
    return GetComponentsPool().GetComponentImpl(static_cast<detail::Handle>(key.m_Handle)) == key.m_Component;
  return ScmCallTargetLive(key.m_Component);
}

bool CSystemCallManager::IsCallable(const CComponent* component) {
  const std::uint32_t flags = component->GetComponentFlags();
  return (flags & FComponent::kActiveMask) == FComponent::kActiveMask && (flags & FComponent::PENDING_ACTIVATE) == 0;
}

bool CSystemCallManager::CheckSingle(unsigned slot, const CComponent* component, Call::TYPE kind, int& k,
                                     int& w) const {
  if (!ScmCallTargetLive(component)) return false;
  w = component->GetWorld();
  if (w < 0 || w >= kWorlds) return false;
  if (slot >= kThreadSlots) {
    SC_LOG_ERROR("CSystemCallManager: thread slot {} is not below {}; call ignored", slot, kThreadSlots);
    return false;
  }
  k = GetSlot(kind);
  if (k == kNoSlot) {
    SC_LOG_ERROR("CSystemCallManager: {} is not a call kind; call ignored", static_cast<int>(kind));
    return false;
  }
  return true;
}

void CSystemCallManager::AddCall(CComponent* component, SingleHandler handler, Call::TYPE kind) {
  AddCallFromSlot(CurrentThreadSlot(), component, handler, kind);
}
void CSystemCallManager::RemoveCall(CComponent* component, SingleHandler handler, Call::TYPE kind) {
  RemoveCallFromSlot(CurrentThreadSlot(), component, handler, kind);
}
void CSystemCallManager::UnregisterCalls(CComponent* component) { UnregisterCallsFromSlot(CurrentThreadSlot(), component); }

void CSystemCallManager::AddCallFromSlot(unsigned slot, CComponent* component, SingleHandler handler, Call::TYPE kind) {
  int k = 0, w = 0;
  if (!CheckSingle(slot, component, kind, k, w)) return;
  if ((m_System->GetFlags() & CSystemBase::kFlagCallable) == 0) {
    m_Manager->MarkSystemAsCallable(m_System);
    m_System->SetFlag(CSystemBase::kFlagCallable);
  }
  std::lock_guard<sp_autocriticalsection> lock(m_Manager->GetCallLock(SingleLock(slot, static_cast<unsigned>(w))));
  CallState& state = m_SingleCalls[ScmSingleIndex(slot, w, k)][MakeKey(handler, component)];
  state.m_Removed = false;
  state.m_Sequence = NextSequence();
}

void CSystemCallManager::RemoveCallFromSlot(unsigned slot, CComponent* component, SingleHandler handler,
                                            Call::TYPE kind) {
  int k = 0, w = 0;
  if (!CheckSingle(slot, component, kind, k, w)) return;
  std::lock_guard<sp_autocriticalsection> lock(m_Manager->GetCallLock(SingleLock(slot, static_cast<unsigned>(w))));
  CallState& state = m_SingleCalls[ScmSingleIndex(slot, w, k)][MakeKey(handler, component)];
  state.m_Removed = true;
  state.m_Sequence = NextSequence();
}

void CSystemCallManager::UnregisterCallsFromSlot(unsigned slot, CComponent* component) {
  int k = 0, w = 0;
  if (!CheckSingle(slot, component, Call::OnFrame, k, w)) return;
  for (int kind = 0; kind < Call::kCount; ++kind) {
    std::lock_guard<sp_autocriticalsection> lock(m_Manager->GetCallLock(SingleLock(slot, static_cast<unsigned>(w))));
    m_UnregisteredCalls[ScmSingleIndex(slot, w, kind)][component] = NextSequence();
  }
}

CSystemCallManager::CallSet& CSystemCallManager::CollectCalls_NoLock(unsigned world, int kind) {
  CallSet& merged = m_SingleCalls[ScmSingleIndex(0, world, kind)];
  for (unsigned t = 1; t < kThreadSlots; ++t) {
    CallSet& incoming = m_SingleCalls[ScmSingleIndex(t, world, kind)];
    for (const auto& [key, state] : incoming) {
      auto [it, inserted] = merged.try_emplace(key, state);
      if (!inserted && it->second.m_Sequence < state.m_Sequence) it->second = state;
    }
    incoming.clear();
  }
  for (unsigned t = 0; t < kThreadSlots; ++t) {
    UnregisterSet& unregs = m_UnregisteredCalls[ScmSingleIndex(t, world, kind)];
    for (const auto& [component, sequence] : unregs) {
      // Every handler of the component, not just the first: a call left behind would
      // run on a component that asked to be forgotten.
      for (auto& [key, state] : merged) {
        if (key.m_Component == component && state.m_Sequence < sequence) {
          state.m_Removed = true;
          state.m_Sequence = sequence;
        }
      }
    }
    unregs.clear();
  }
  const unsigned budget = m_System->GetFrameDescriptor().m_FrameUpdates;
  if (budget != 0 && merged.size() > budget && !m_Cursors) m_Cursors = std::make_unique<Cursors>();
  return merged;
}

void CSystemCallManager::InvokeSingleCalls(WorldIndex world, Call::TYPE kind, bool forAll, const char* /*label*/) {
  const int k = GetSlot(kind);
  if (world < 0 || world >= kWorlds || k == kNoSlot) return;
  const unsigned w = static_cast<unsigned>(world);
  // The locks are recursive, so the calling thread's own slot lock is taken as well: its
  // handlers may add calls to that slot while the merged set is walked.
  std::vector<sp_autocriticalsection*> held;
  held.reserve(kThreadSlots);
  for (unsigned t = 0; t < kThreadSlots; ++t) {
    sp_autocriticalsection& l = m_Manager->GetCallLock(SingleLock(t, w));
    l.lock();
    held.push_back(&l);
  }
  CallSet& set = CollectCalls_NoLock(w, k);
  const auto dead = [](const Key& key, const CallState& state) {
    return state.m_Removed || !IsKeyLive(key);
  };
  // Counted locally and added once: an atomic add per call cost as much as a trivial handler.
  std::uint64_t ran = 0;
  const auto run = [&](const Key& key) {
    reinterpret_cast<SingleHandler>(key.m_Handler)(const_cast<CComponent*>(key.m_Component));
    ++ran;
  };
  const unsigned budget = m_System->GetFrameDescriptor().m_FrameUpdates;
  bool done = set.empty();
  if (!done && forAll) {
    for (auto it = set.begin(); it != set.end();) {
      if (dead(it->first, it->second)) {
        it = set.erase(it);
      } else {
        run(it->first);
        ++it;
      }
    }
    done = true;
  }
  if (!done && budget != 0 && budget < set.size() && m_Cursors) {
    std::optional<Key>& cursor = (*m_Cursors)[w][k];
    auto it = cursor ? set.lower_bound(*cursor) : set.begin();
    if (it == set.end()) it = set.begin();
    std::vector<Key> window;
    window.reserve(budget);
    while (set.size() >= budget && window.size() < budget) {
      if (dead(it->first, it->second)) {
        it = set.erase(it);
      } else {
        window.push_back(it->first);
        ++it;
      }
      if (it == set.end()) it = set.begin();
    }
    if (window.size() == budget && budget < set.size()) {
      // Past the last call the walk wrapped to the first: an empty cursor says the same.
      if (it == set.begin())
        cursor.reset();
      else
        cursor = it->first;
      // Only components that could run in a regular frame: an inactive or pending one
      // keeps its place in the window but is skipped.
      for (const Key& key : window)
        if (IsKeyLive(key) && IsCallable(key.m_Component)) run(key);
      done = true;
    }
  }
  if (!done) {
    for (auto it = set.begin(); it != set.end();) {
      if (dead(it->first, it->second)) {
        it = set.erase(it);
        continue;
      }
      if (IsCallable(it->first.m_Component)) run(it->first);
      ++it;
    }
    if (m_Cursors) (*m_Cursors)[w][k].reset();
  }
  if (ran != 0) m_Stats[k].fetch_add(ran, std::memory_order_relaxed);
  for (sp_autocriticalsection* l : held) l->unlock();
}

void CSystemCallManager::AddSystemCall(WorldIndex world, ICallable* callable, void* object,
                                       const SystemHandler& handler, Call::TYPE kind) {
  const int k = GetSlot(kind);
  if (world < 0 || world >= kWorlds || k == kNoSlot) {
    SC_LOG_ERROR("CSystemCallManager: system call for world {} kind {} ignored", world, static_cast<int>(kind));
    return;
  }
  if ((m_System->GetFlags() & CSystemBase::kFlagCallableSystem) == 0) {
    m_Manager->MarkSystemAsCallableSystem(m_System);
    m_System->SetFlag(CSystemBase::kFlagCallableSystem);
  }
  std::lock_guard<sp_autocriticalsection> lock(m_Manager->GetCallLock(SystemLock(static_cast<unsigned>(world))));
  SystemCall& call = m_SystemCalls[static_cast<std::size_t>(world) * Call::kCount + k][SystemKey{
      reinterpret_cast<std::uintptr_t>(callable), reinterpret_cast<std::uintptr_t>(handler)}];
  call = SystemCall{object, handler, callable};
  if (callable != nullptr && !callable->WasRegistered()) callable->OnRegister();
}

void CSystemCallManager::RemoveSystemCall(WorldIndex world, ICallable* callable, void* /*object*/,
                                          const SystemHandler& handler, Call::TYPE kind) {
  if (callable == nullptr || !callable->WasRegistered()) return;
  const int k = GetSlot(kind);
  if (world < 0 || world >= kWorlds || k == kNoSlot) return;
  std::lock_guard<sp_autocriticalsection> lock(m_Manager->GetCallLock(SystemLock(static_cast<unsigned>(world))));
  SystemCallSet& set = m_SystemCalls[static_cast<std::size_t>(world) * Call::kCount + k];
  auto it = set.find(SystemKey{reinterpret_cast<std::uintptr_t>(callable), reinterpret_cast<std::uintptr_t>(handler)});
  if (it != set.end()) it->second.m_Object = nullptr;
}

void CSystemCallManager::InvokeSystemCalls(WorldIndex world, Call::TYPE kind, const char* /*label*/) {
  const int k = GetSlot(kind);
  if (world < 0 || world >= kWorlds || k == kNoSlot) return;
  std::lock_guard<sp_autocriticalsection> lock(m_Manager->GetCallLock(SystemLock(static_cast<unsigned>(world))));
  SystemCallSet& set = m_SystemCalls[static_cast<std::size_t>(world) * Call::kCount + k];
  for (auto it = set.begin(); it != set.end();) {
    if (it->second.m_Object == nullptr) {
      it = set.erase(it);
      continue;
    }
    it->second.m_Handler(it->second.m_Object, world, static_cast<Call::TYPE>(k));
    m_Stats[k].fetch_add(1, std::memory_order_relaxed);
    ++it;
  }
}

void CSystemCallManager::GetFrameStats(CallManagerFrameStats& stats) const {
  for (unsigned t = 0; t < kThreadSlots; ++t)
    for (unsigned w = 0; w < static_cast<unsigned>(kWorlds); ++w)
      for (int k = 0; k < Call::kCount; ++k) stats.m_Calls[k] += m_SingleCalls[ScmSingleIndex(t, w, k)].size();
}

void CSystemCallManager::GetInvokedCalls(CallManagerFrameStats& stats) const {
  for (int k = 0; k < Call::kCount; ++k) stats.m_Calls[k] += m_Stats[k].load(std::memory_order_relaxed);
}

void CSystemCallManager::Debug_EnsureSingleSlotsCreated() {
  if (!m_Cursors) m_Cursors = std::make_unique<Cursors>();
}

}  // namespace cbs
