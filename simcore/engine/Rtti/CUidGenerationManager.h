#pragma once
// The process-wide source of 64-bit unique identifiers: the creation second (since
// 1970-01-01 UTC) in the high 32 bits and a 31-bit random number in the low bits.
#include <mutex>

#include "simcore/engine/GameTools/Random.h"

class CUidGenerationManager {
 public:
  CUidGenerationManager();
  virtual ~CUidGenerationManager() = default;
  CUidGenerationManager(const CUidGenerationManager&) = delete;
  CUidGenerationManager& operator=(const CUidGenerationManager&) = delete;

  static CUidGenerationManager& GetInstance() { return s_Instance; }

  // Seconds since 1970-01-01 UTC, truncated to 32 bits.
  int GetTimeSinceEpoch() const;
  // The generator's next value in [0, 2^31); not locked (callers serialise).
  int GetRandomNumber() { return m_Generator.NextInt31(); }
  // (seconds << 32) | random; safe from any thread. Two ids of one second differ unless
  // the generator repeats a value within that second.
  long long CreateUid();

 private:
  static CUidGenerationManager s_Instance;
  std::recursive_mutex m_Lock;
  Random m_Generator;
};
