#pragma once
// Network form of a component handle: its 64 bits, little-endian. Handles only mean
// something inside one process, so a handle read on another machine resolves to nothing
// unless the replication layer maps it; Size of serialized data always equals the bytes
// Deserialize consumes.
#include <cstdint>

#include "simcore/engine/CBS/Core/CPointer.h"

class CRTTIObject;

namespace cbs {
class CBaseObject;
}  // namespace cbs

namespace Replication::Support {

struct PointerSerializer {
  static constexpr int kSize = 8;

  static int Size(cbs::CPointer<const cbs::CBaseObject>) { return kSize; }
  // Bytes the serialized handle at `data` takes.
  static int Size(const char*) { return kSize; }
  static void Serialize(char* out, cbs::CPointer<const cbs::CBaseObject> value) {
    const std::uint64_t bits = value.GetHandle();
    for (int i = 0; i < 8; ++i)
      out[i] = static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  // The handle as seen from `owner` (handles are process-wide here).
  static cbs::CPointer<cbs::CBaseObject> Deserialize(const char* data, const CRTTIObject&) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<std::uint8_t>(data[i]);
    return cbs::CPointer<cbs::CBaseObject>(static_cast<cbs::detail::Handle>(bits));
  }
};

}  // namespace Replication::Support
