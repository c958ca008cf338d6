#include "platform/basekit/sys/CpuId.h"

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

CCpuId CpuId;

namespace cpuid {
bool F16C = false;
}

namespace {

// Physical cores from the kernel's topology: distinct (package, core) pairs. Zero when the
// topology is not readable.
std::uint32_t CountPhysicalCores(std::uint32_t logical) {
  std::set<std::pair<int, int>> cores;
  for (std::uint32_t cpu = 0; cpu < logical + 64; ++cpu) {
    char path[128];
    int package = -1, core = -1;
    std::snprintf(path, sizeof(path), "/sys/devices/system/cpu/cpu%u/topology/physical_package_id",
                  cpu);
    if (FILE* f = std::fopen(path, "r")) {
      if (std::fscanf(f, "%d", &package) != 1) package = -1;
      std::fclose(f);
    }
    std::snprintf(path, sizeof(path), "/sys/devices/system/cpu/cpu%u/topology/core_id", cpu);
    if (FILE* f = std::fopen(path, "r")) {
      if (std::fscanf(f, "%d", &core) != 1) core = -1;
      std::fclose(f);
    }
    if (package >= 0 && core >= 0) cores.insert({package, core});
  }
  return static_cast<std::uint32_t>(cores.size());
}

float ReadClockMHz() {
  float mhz = 0.f;
  if (FILE* f = std::fopen("/proc/cpuinfo", "r")) {
    char line[256];
    while (std::fgets(line, sizeof(line), f)) {
      if (std::strncmp(line, "cpu MHz", 7) == 0) {
        if (const char* colon = std::strchr(line, ':')) std::sscanf(colon + 1, "%f", &mhz);
        break;
      }
    }
    std::fclose(f);
  }
  return mhz;
}

void ReadFeatures(CCpuId& r) {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(0, &a, &b, &c, &d)) {
    const unsigned maxLeaf = a;
    std::memcpy(r.m_Vendor + 0, &b, 4);
    std::memcpy(r.m_Vendor + 4, &d, 4);
    std::memcpy(r.m_Vendor + 8, &c, 4);
    r.m_Vendor[12] = '\0';
    if (__get_cpuid(1, &a, &b, &c, &d)) {
      r.m_F16C = (c & bit_F16C) != 0;
      r.m_SSE41 = (c & bit_SSE4_1) != 0;
      r.m_AVX = (c & bit_AVX) != 0;
    }
    if (maxLeaf >= 7) {
      __cpuid_count(7, 0, a, b, c, d);
      r.m_AVX2 = (b & bit_AVX2) != 0;
    }
  }
  unsigned regs[12] = {};
  if (__get_cpuid(0x80000000u, &a, &b, &c, &d) && a >= 0x80000004u) {
    for (unsigned i = 0; i < 3; ++i) {
      __get_cpuid(0x80000002u + i, &regs[4 * i], &regs[4 * i + 1], &regs[4 * i + 2],
                  &regs[4 * i + 3]);
    }
    std::memcpy(r.m_Brand, regs, 48);
    r.m_Brand[48] = '\0';
    // The brand text is padded with leading spaces on some processors.
    std::size_t skip = std::strspn(r.m_Brand, " ");
    std::memmove(r.m_Brand, r.m_Brand + skip, std::strlen(r.m_Brand + skip) + 1);
  }
#else
  (void)r;
#endif
}

void Detect(CCpuId& r) {
  const long logical = sysconf(_SC_NPROCESSORS_ONLN);
  r.m_ProcessorCount = logical > 0 ? static_cast<std::uint32_t>(logical) : 1u;
  const std::uint32_t physical = CountPhysicalCores(r.m_ProcessorCount);
  r.m_CoreCount = physical > 0 && physical <= r.m_ProcessorCount ? physical : r.m_ProcessorCount;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  r.m_MemorySizeMB = pages > 0 && pageSize > 0
                         ? static_cast<std::uint32_t>(static_cast<unsigned long long>(pages) *
                                                      static_cast<unsigned long long>(pageSize) >>
                                                      20)
                         : 0u;
  r.m_ClockMHz = ReadClockMHz();
  ReadFeatures(r);
  cpuid::F16C = r.m_F16C;
}

struct LoadTimeDetect {
  LoadTimeDetect() { Detect(CpuId); }
} s_LoadTimeDetect;

}  // namespace

void cpuidInitialize(const char* productName, bool /*refresh*/) {
  if (productName) {
    std::snprintf(CpuId.m_ProductName, sizeof(CpuId.m_ProductName), "%s", productName);
  }
  Detect(CpuId);
}
