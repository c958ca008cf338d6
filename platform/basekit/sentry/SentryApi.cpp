#include "platform/basekit/sentry/SentryApi.h"

#include <atomic>

namespace engine::sentry {

namespace {
device_context g_SentryDeviceContext;
gpu_context g_SentryGpuContext;
std::atomic<int> g_SentryOpenContexts{0};
std::mutex g_SentryUserLock;
std::string g_SentryUserId;
}  // namespace

#define QE_SENTRY_SET(Class, Name, Type, Member) \
  void Class::Name(Type value) {                \
    std::lock_guard<std::mutex> lock(m_Lock);    \
    m_Values.Member = value;                     \
  }

QE_SENTRY_SET(device_context, set_processor_frequency, double, m_ProcessorFrequency)
QE_SENTRY_SET(device_context, set_processor_count, std::uint32_t, m_ProcessorCount)
QE_SENTRY_SET(device_context, set_cpu_description, std::string_view, m_CpuDescription)
QE_SENTRY_SET(device_context, set_brand, std::string_view, m_Brand)
QE_SENTRY_SET(device_context, set_memory_size, std::uint64_t, m_MemorySize)
QE_SENTRY_SET(device_context, set_screen_width_pixels, std::uint32_t, m_ScreenWidth)
QE_SENTRY_SET(device_context, set_screen_height_pixels, std::uint32_t, m_ScreenHeight)
QE_SENTRY_SET(device_context, set_screen_resolution, std::string_view, m_ScreenResolution)
QE_SENTRY_SET(gpu_context, set_name, std::string_view, m_Name)
QE_SENTRY_SET(gpu_context, set_id, std::string_view, m_Id)
QE_SENTRY_SET(gpu_context, set_vendor_id, std::string_view, m_VendorId)
QE_SENTRY_SET(gpu_context, set_driver_version, std::string_view, m_DriverVersion)
QE_SENTRY_SET(gpu_context, set_supports_ray_tracing, bool, m_SupportsRayTracing)
QE_SENTRY_SET(gpu_context, set_supports_compute_shaders, bool, m_SupportsComputeShaders)
QE_SENTRY_SET(gpu_context, set_memory_size, std::uint64_t, m_MemorySize)
QE_SENTRY_SET(gpu_context, set_vendor_name, std::string_view, m_VendorName)

#undef QE_SENTRY_SET

device_context::values device_context::get_values() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Values;
}

void device_context::clear() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Values = values();
}

gpu_context::values gpu_context::get_values() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Values;
}

void gpu_context::clear() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Values = values();
}

device_context* sentry_api::get_device_context() {
  g_SentryOpenContexts.fetch_add(1);
  return &g_SentryDeviceContext;
}

gpu_context* sentry_api::get_gpu_context() {
  g_SentryOpenContexts.fetch_add(1);
  return &g_SentryGpuContext;
}

void sentry_api::release_context(device_context* context) {
  if (context) g_SentryOpenContexts.fetch_sub(1);
}

void sentry_api::release_context(gpu_context* context) {
  if (context) g_SentryOpenContexts.fetch_sub(1);
}

int sentry_api::get_open_context_count() { return g_SentryOpenContexts.load(); }

void sentry_api::set_user_id(std::string_view id) {
  std::lock_guard<std::mutex> lock(g_SentryUserLock);
  g_SentryUserId.assign(id);
}

std::string sentry_api::get_user_id() {
  std::lock_guard<std::mutex> lock(g_SentryUserLock);
  return g_SentryUserId;
}

}  // namespace engine::sentry
