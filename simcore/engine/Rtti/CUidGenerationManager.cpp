#include "simcore/engine/Rtti/CUidGenerationManager.h"

#include <chrono>
#include <cstdint>

CUidGenerationManager CUidGenerationManager::s_Instance;

CUidGenerationManager::CUidGenerationManager()
    : m_Generator(static_cast<std::uint32_t>(GetTimeSinceEpoch())) {}

int CUidGenerationManager::GetTimeSinceEpoch() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

long long CUidGenerationManager::CreateUid() {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  const std::uint64_t seconds = static_cast<std::uint32_t>(GetTimeSinceEpoch());
  const std::uint64_t value = static_cast<std::uint32_t>(GetRandomNumber());
  return static_cast<long long>((seconds << 32) | value);
}
