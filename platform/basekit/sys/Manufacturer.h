#pragma once
// Graphics-adapter manufacturers, as the renderer reports them.
#include <cstdint>

namespace EManufacturer {

enum TYPE : std::int32_t {
  UNKNOWN = 0,
  AMD = 1,
  NVIDIA = 2,
  INTEL = 3,
};

// The manufacturer's display name; "Unknown" for any value outside the list.
inline const char* ToStr(TYPE type) {
  switch (type) {
    case AMD:
      return "AMD";
    case NVIDIA:
      return "NVIDIA";
    case INTEL:
      return "Intel";
    default:
      return "Unknown";
  }
}

}  // namespace EManufacturer
