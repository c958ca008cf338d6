#include "simcore/engine/CBS/Physics/CCoMeshPartClothSystem.h"

#include <thread>

void CCoMeshPartClothSystem::Lock() {
  std::uint32_t expected = 0;
  while (!m_Lock.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                       std::memory_order_relaxed)) {
    expected = 0;
    std::this_thread::yield();
  }
}
