#pragma once
// The machine data every crash report carries: processor, memory, display and graphics
// adapter, written into the crash reporter's device and GPU contexts once the renderer runs.
#include <cstdint>
#include <string>

#include "platform/basekit/sys/Manufacturer.h"

struct CCpuId;

namespace gamesysteminfo {

// What the renderer tells about its output and adapter.
struct SRendererDeviceInfo {
  std::uint16_t m_OutputWidth = 0;
  std::uint16_t m_OutputHeight = 0;
  std::string m_AdapterName;
  std::int32_t m_AdapterId = 0;
  std::int32_t m_VendorId = 0;
  EManufacturer::TYPE m_Manufacturer = EManufacturer::UNKNOWN;
  std::uint16_t m_DriverVersion[4] = {};
  std::uint64_t m_MemorySize = 0;
  bool m_SupportsRayTracing = false;
  bool m_SupportsComputeShaders = false;
};

// "major.minor" with a two-digit minor for NVIDIA, all four parts dotted otherwise.
std::string FormatDriverVersion(EManufacturer::TYPE manufacturer, const std::uint16_t (&parts)[4]);

// The running renderer's device information; false (and `out` untouched) without one.
bool GetRendererDeviceInfo(SRendererDeviceInfo& out);

// Writes `cpu` into the device context and, when `renderer` is given, the display into the
// device context and the adapter into the GPU context. Never fails.
void FillCrashContexts(const CCpuId& cpu, const SRendererDeviceInfo* renderer);

// Refreshes the processor record and fills the contexts from it and the running renderer.
void ReportSystemInformation();

}  // namespace gamesysteminfo
