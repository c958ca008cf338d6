#include "simcore/engine/CBS/Core/CSystemBase.h"

#include <mutex>
#include <new>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

CSystemBase::~CSystemBase() { delete m_CallManager.load(); }

CSystemCallManager& CSystemBase::GetSystemCallManager() {
  if (CSystemCallManager* existing = m_CallManager.load(std::memory_order_acquire)) return *existing;
  CComponentSystemManager& manager = CComponentSystemManager::Get();
  std::lock_guard<sp_autocriticalsection> lock(manager.GetLock());
  CSystemCallManager* made = m_CallManager.load(std::memory_order_acquire);
  if (made == nullptr) {
    made = new (std::nothrow) CSystemCallManager(this, &manager);
    // Every caller uses the reference; there is nothing sound to hand back.
    if (made == nullptr) SC_LOG_FATAL("CSystemBase: out of memory for a call manager");
    m_CallManager.store(made, std::memory_order_release);
  }
  return *made;
}

void CSystemBase::RegisterAsCallable() {
  if (m_Flags & kFlagCallable) return;
  CComponentSystemManager::Get().MarkSystemAsCallable(this);
  m_Flags.fetch_or(kFlagCallable);
}

void CSystemBase::RegisterAsCallableSystem() {
  if (m_Flags & kFlagCallableSystem) return;
  CComponentSystemManager::Get().MarkSystemAsCallableSystem(this);
  m_Flags.fetch_or(kFlagCallableSystem);
}

void CSystemBase::CallHandlers(WorldIndex world, Call::TYPE type, bool forAll) {
  CSystemCallManager* calls = m_CallManager.load(std::memory_order_acquire);
  if (world >= 0 && world < kMaxWorlds && calls != nullptr) calls->InvokeSingleCalls(world, type, forAll);
}

void CSystemBase::CallSystemHandlers(WorldIndex world, Call::TYPE type) {
  CSystemCallManager* calls = m_CallManager.load(std::memory_order_acquire);
  if (world >= 0 && world < kMaxWorlds && calls != nullptr) calls->InvokeSystemCalls(world, type);
  CallSystemMethods(world, type);
}

unsigned CSystemBase::Count(WorldIndex world, const CRTTI* cls, bool includeDerived) {
  if (cls == nullptr) return 0;
  unsigned n = 0;
  const CSystemBase* system = cls->GetSystem();
  const ComponentsPool& pool = GetComponentsPool();
  if (system != nullptr && !system->IsAbstract() && world >= 0 && world < kMaxWorlds &&
      pool.HasSystem(system->GetSystemId()))
    n = pool.GetComponentsCount(world, system->GetSystemId());
  if (includeDerived) {
    for (const CRTTI* child = cls->GetChildClass(); child != nullptr; child = child->GetNextClass())
      n += Count(world, child, true);
  }
  return n;
}

namespace {

// A system with the default Release; never registered or used.
class DefaultReleaseProbe final : public CSystemBase {
 public:
  DefaultReleaseProbe() : CSystemBase(0) {}
  void CallSystemMethods(WorldIndex, Call::TYPE) override {}
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// The address a call of Release on `system` takes (g++ resolves a bound member-function
// pointer to its final overrider).
const void* SystemReleaseAddress(const CSystemBase& system) {
  using Fn = void (*)(CSystemBase*, detail::Handle);
  auto* s = const_cast<CSystemBase*>(&system);
  return reinterpret_cast<const void*>((Fn)(s->*(&CSystemBase::Release)));
}
#pragma GCC diagnostic pop

}  // namespace

bool CSystemBase::CheckDefaultRelease() const {
  static const DefaultReleaseProbe s_Probe;
  static const void* const s_Default = SystemReleaseAddress(s_Probe);
  const bool plain = SystemReleaseAddress(*this) == s_Default;
  m_Flags.fetch_or(static_cast<std::uint8_t>(kFlagReleaseChecked | (plain ? kFlagDefaultRelease : 0)));
  return plain;
}

void CSystemBase::Release(detail::Handle handle) {
  ComponentsPool& pool = GetComponentsPool();
  // Live means allocated with this very handle stored: a released or reused slot fails here,
  // so a second Release of the same handle runs OnRelease no second time.
  CComponentBase* object = pool.GetComponentImpl(handle);
  if (object == nullptr) return;
  object->OnRelease();
  // OnRelease may have released the object itself (its stored handle is 0 then); its memory
  // stays until the frame's release point, so reading the handle is safe.
  if (object->GetHandle() == handle) pool.ReleaseLive(object, handle);
}

}  // namespace cbs
