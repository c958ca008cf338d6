#include "simcore/engine/Game/IScriptManager.h"

#include <atomic>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {
std::atomic<std::uintptr_t> g_ForceUsageSum{0};
}

void IScriptManager::RegisterForceUsage(CRTTI& cls) {
  cls.SetClassFlags(CLASS_FLAG_FORCE_USAGE);
  g_ForceUsageSum.fetch_add(reinterpret_cast<std::uintptr_t>(&cls), std::memory_order_relaxed);
}

void IScriptManager::RegisterForceUsage(rtti::Type& type) {
  if (type.m_pInfo) RegisterForceUsage(*type.m_pInfo);
}

std::uintptr_t IScriptManager::GetForceUsageSum() { return g_ForceUsageSum.load(std::memory_order_relaxed); }
