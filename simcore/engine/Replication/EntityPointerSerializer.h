#pragma once
// Network form of an entity pointer: the identifier (8 bytes, little-endian) and the flag
// byte. Size of serialized data always equals the bytes Deserialize consumes.
#include <cstdint>

#include "simcore/engine/CBS/Core/EntityPointer.h"

class CRTTIObject;

namespace Replication::Support {

struct EntityPointerSerializer {
  static constexpr int kSize = 9;

  static int Size(const cbs::CEntityPointer&) { return kSize; }
  // Bytes the serialized pointer at `data` takes.
  static int Size(const char*) { return kSize; }
  static void Serialize(const cbs::CEntityPointer& value, char* out) {
    const std::uint64_t id = value.GetId();
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(static_cast<std::uint8_t>(id >> (8 * i)));
    out[8] = static_cast<char>(value.GetFlags());
  }
  // The pointer as seen from `owner` (identifiers are world-wide here).
  static cbs::CEntityPointer Deserialize(const char* data, CRTTIObject*) {
    std::uint64_t id = 0;
    for (int i = 7; i >= 0; --i) id = id << 8 | static_cast<std::uint8_t>(data[i]);
    return cbs::CEntityPointer(id, static_cast<std::uint8_t>(data[8]));
  }
};

}  // namespace Replication::Support
