#include "simcore/engine/Game/IScriptManager.h"

#include <atomic>
#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {
std::atomic<std::uintptr_t> g_ForceUsageSum{0};

// Filled by static initialisers while the library loads; function-local so the first
// registering unit builds it whatever the initialisation order.
std::vector<IScriptManager::InitializationCallback>& ScriptInitCallbacks() {
  static std::vector<IScriptManager::InitializationCallback> s_Callbacks;
  return s_Callbacks;
}
}  // namespace

void IScriptManager::OnInitialize(ITools*, IFactory*, CRTTIManager*, bool) { RunAllInitializationCallbacks(); }

bool IScriptManager::ConstructObjectLoadedByClassWriter(void*, std::uint32_t, std::uint32_t, void*) { return false; }

bool IScriptManager::AddInitializationCallback(InitializationCallback callback) {
  ScriptInitCallbacks().push_back(callback);
  return true;
}

void IScriptManager::RunAllInitializationCallbacks() {
  // Begin and count taken once: callbacks must not add callbacks while the list runs.
  const std::vector<InitializationCallback>& callbacks = ScriptInitCallbacks();
  const std::size_t count = callbacks.size();
  for (std::size_t i = 0; i < count; ++i)
    if (callbacks[i]) callbacks[i]();
}

void IScriptManager::RegisterForceUsage(CRTTI& cls) {
  cls.SetClassFlags(CLASS_FLAG_FORCE_USAGE);
  g_ForceUsageSum.fetch_add(reinterpret_cast<std::uintptr_t>(&cls), std::memory_order_relaxed);
}

void IScriptManager::RegisterForceUsage(rtti::Type& type) {
  // The sum takes the type record's own address: that is what keeps the record referenced.
  if (type.m_pInfo) type.m_pInfo->SetClassFlags(CLASS_FLAG_FORCE_USAGE);
  g_ForceUsageSum.fetch_add(reinterpret_cast<std::uintptr_t>(&type), std::memory_order_relaxed);
}

std::uintptr_t IScriptManager::GetForceUsageSum() { return g_ForceUsageSum.load(std::memory_order_relaxed); }
