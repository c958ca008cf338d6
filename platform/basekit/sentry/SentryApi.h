#pragma once
// The crash reporter's machine contexts: device (processor, memory, display) and GPU data
// that every later crash report carries. How reports are stored and sent is the reporter's.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace engine::sentry {

// Processor, memory and display of the machine. Setters are thread-safe.
class device_context {
 public:
  void set_processor_frequency(double ghz);
  void set_processor_count(std::uint32_t count);
  void set_cpu_description(std::string_view text);
  void set_brand(std::string_view text);
  void set_memory_size(std::uint64_t bytes);
  void set_screen_width_pixels(std::uint32_t pixels);
  void set_screen_height_pixels(std::uint32_t pixels);
  void set_screen_resolution(std::string_view text);

  // A copy of the values set so far (zero / empty when never set).
  struct values {
    double m_ProcessorFrequency = 0.0;
    std::uint32_t m_ProcessorCount = 0;
    std::string m_CpuDescription;
    std::string m_Brand;
    std::uint64_t m_MemorySize = 0;
    std::uint32_t m_ScreenWidth = 0;
    std::uint32_t m_ScreenHeight = 0;
    std::string m_ScreenResolution;
  };
  values get_values() const;
  // Forgets every value.
  void clear();

 private:
  mutable std::mutex m_Lock;
  values m_Values;
};

// The graphics adapter. Setters are thread-safe.
class gpu_context {
 public:
  void set_name(std::string_view text);
  void set_id(std::string_view text);
  void set_vendor_id(std::string_view text);
  void set_driver_version(std::string_view text);
  void set_supports_ray_tracing(bool supported);
  void set_supports_compute_shaders(bool supported);
  void set_memory_size(std::uint64_t bytes);
  void set_vendor_name(std::string_view text);

  struct values {
    std::string m_Name;
    std::string m_Id;
    std::string m_VendorId;
    std::string m_DriverVersion;
    bool m_SupportsRayTracing = false;
    bool m_SupportsComputeShaders = false;
    std::uint64_t m_MemorySize = 0;
    std::string m_VendorName;
  };
  values get_values() const;
  void clear();

 private:
  mutable std::mutex m_Lock;
  values m_Values;
};

class sentry_api {
 public:
  // The process-wide contexts; each get is paired with a release. Never null.
  static device_context* get_device_context();
  static gpu_context* get_gpu_context();
  // Ends a use begun by a get; a null handle is ignored.
  static void release_context(device_context* context);
  static void release_context(gpu_context* context);
  // Gets not yet released (0 when every use ended).
  static int get_open_context_count();
  // The user every later report names; empty clears it. Thread-safe.
  static void set_user_id(std::string_view id);
  // The user set last; empty when none.
  static std::string get_user_id();
};

}  // namespace engine::sentry
