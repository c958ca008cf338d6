#pragma once
// CCoMeshPartClothSystem: the system of CoMeshPartClothSet, registered under
// "CoMeshPartClothSet". Its lock word (0 free, 1 held) is the spin lock the cloth sets take
// around their re-initialisation. The class's field table sets its frame interval to 6.
#include <atomic>
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Physics/CoMeshPartClothSet.h"

class CCoMeshPartClothSystem
    : public cbs::CComponentSystem<CoMeshPartClothSet, cbs::CSystemWorldData<CoMeshPartClothSet>> {
 public:
  // Frames between two dispatches of the cloth sets' calls.
  static constexpr std::uint16_t kFrameInterval = 6;

  CCoMeshPartClothSystem() { m_Lock.store(0, std::memory_order_relaxed); }

  // Spins until the lock word goes from 0 to 1.
  void Lock();
  // Sets the lock word back to 0.
  void Unlock() { m_Lock.store(0, std::memory_order_release); }
  std::uint32_t GetLockWord() const { return m_Lock.load(std::memory_order_acquire); }

 private:
  std::atomic<std::uint32_t> m_Lock{0};
};
