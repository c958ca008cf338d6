#pragma once
// The processor record: counts, memory, clock, brand and the feature flags the engine
// branches on. Filled when basekit loads and again by cpuidInitialize.
#include <cstdint>

struct CCpuId {
  float m_ClockMHz = 0.f;              // 0 when the system does not say
  std::uint32_t m_ProcessorCount = 1;  // logical processors online
  std::uint32_t m_CoreCount = 1;       // physical cores (logical count when unknown)
  std::uint32_t m_MemorySizeMB = 0;
  char m_Brand[49] = {};               // processor brand text, empty when unknown
  char m_Vendor[13] = {};              // vendor id text such as "GenuineIntel"
  char m_ProductName[64] = {};         // as given to cpuidInitialize
  bool m_F16C = false;
  bool m_SSE41 = false;
  bool m_AVX = false;
  bool m_AVX2 = false;
};

// The process-wide processor record.
extern CCpuId CpuId;

namespace cpuid {
// The processor converts halves with F16C instructions. Valid from load time on.
extern bool F16C;
}  // namespace cpuid

// Detects the processor again; a non-null product name is kept in the record. Never fails:
// what cannot be read keeps a safe default (one core, no features).
void cpuidInitialize(const char* productName, bool refresh);
