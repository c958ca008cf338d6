#pragma once
// CUuidManager: hands out 64-bit unique ids (worlds, editor objects). Ids are random from
// the operating system's generator, so two runs never share them; 0 is never returned, so
// callers may keep 0 for "no id".
#include <cstdint>

class CUuidManager {
 public:
  // A fresh id, never 0. Falls back to a counter mixed with the clock (logged once) when
  // the system generator fails.
  std::uint64_t GenerateUuid();
};

// The process-wide manager.
extern CUuidManager g_UuidManager;
