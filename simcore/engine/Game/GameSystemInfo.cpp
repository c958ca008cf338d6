#include "simcore/engine/Game/GameSystemInfo.h"

#include <fmt/core.h>

#include "platform/basekit/sentry/SentryApi.h"
#include "platform/basekit/sys/CpuId.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Game/CGame.h"

namespace gamesysteminfo {

std::string FormatDriverVersion(EManufacturer::TYPE manufacturer, const std::uint16_t (&parts)[4]) {
  if (manufacturer == EManufacturer::NVIDIA) return fmt::format("{}.{:02}", parts[0], parts[1]);
  return fmt::format("{}.{}.{}.{}", parts[0], parts[1], parts[2], parts[3]);
}

bool GetRendererDeviceInfo(SRendererDeviceInfo& out) {
  if (!g_pRenderer) return false;
  // The null renderer has an output but no adapter: the adapter fields stay empty.
  SRendererDeviceInfo info;
  info.m_OutputWidth = static_cast<std::uint16_t>(g_pRenderer->GetWidth());
  info.m_OutputHeight = static_cast<std::uint16_t>(g_pRenderer->GetHeight());
  out = info;
  return true;
}

void FillCrashContexts(const CCpuId& cpu, const SRendererDeviceInfo* renderer) {
  using engine::sentry::sentry_api;
  engine::sentry::device_context* device = sentry_api::get_device_context();
  device->set_processor_frequency(static_cast<double>(cpu.m_ClockMHz) * 0.001);
  device->set_processor_count(cpu.m_ProcessorCount);
  device->set_cpu_description(fmt::format("{} {} cores", cpu.m_Brand, cpu.m_CoreCount));
  device->set_brand(cpu.m_Brand);
  device->set_memory_size(static_cast<std::uint64_t>(cpu.m_MemorySizeMB) << 20);
  if (renderer) {
    device->set_screen_width_pixels(renderer->m_OutputWidth);
    device->set_screen_height_pixels(renderer->m_OutputHeight);
    device->set_screen_resolution(fmt::format("{}x{}", renderer->m_OutputWidth, renderer->m_OutputHeight));
  }
  engine::sentry::gpu_context* gpu = sentry_api::get_gpu_context();
  if (renderer) {
    gpu->set_name(renderer->m_AdapterName);
    gpu->set_id(fmt::format("{}", renderer->m_AdapterId));
    gpu->set_vendor_id(fmt::format("{}", renderer->m_VendorId));
    gpu->set_driver_version(FormatDriverVersion(renderer->m_Manufacturer, renderer->m_DriverVersion));
    gpu->set_supports_ray_tracing(renderer->m_SupportsRayTracing);
    gpu->set_supports_compute_shaders(renderer->m_SupportsComputeShaders);
    gpu->set_memory_size(renderer->m_MemorySize);
    gpu->set_vendor_name(EManufacturer::ToStr(renderer->m_Manufacturer));
  }
  sentry_api::release_context(device);
  sentry_api::release_context(gpu);
}

void ReportSystemInformation() {
  cpuidInitialize(nullptr, true);
  SRendererDeviceInfo renderer;
  const bool hasRenderer = GetRendererDeviceInfo(renderer);
  FillCrashContexts(CpuId, hasRenderer ? &renderer : nullptr);
}

}  // namespace gamesysteminfo

void CGame::ReportSystemInformation() { gamesysteminfo::ReportSystemInformation(); }
