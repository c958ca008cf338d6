#pragma once
// cbs::detail::Handle: the 64-bit name of a pooled object. Bits 0-27 hold the slot offset from
// the pool base in 16-byte units, 28-33 the world, 34-43 the system, 44-63 the generation of
// the slot's chunk at allocation. 0 is the null handle; a real slot offset is never 0.
#include <cstdint>

namespace cbs::detail {

enum Handle : std::uint64_t { kNullHandle = 0 };

inline constexpr unsigned kHandleWorldShift = 28;
inline constexpr unsigned kHandleSystemShift = 34;
inline constexpr unsigned kHandleGenerationShift = 44;
inline constexpr std::uint64_t kHandleGenerationStep = std::uint64_t{1} << kHandleGenerationShift;

inline constexpr Handle PackHandle(std::uint32_t generation, std::uint32_t system, std::uint32_t world,
                                   std::uint64_t offsetUnits) {
  return static_cast<Handle>(((((std::uint64_t{generation} & 0xFFFFF) << 10 | (system & 1023)) << 6 | (world & 63))
                              << 28) |
                             (offsetUnits & 0xFFFFFFF));
}
inline constexpr std::uint32_t HandleWorld(Handle h) { return static_cast<std::uint32_t>((h >> kHandleWorldShift) & 63); }
inline constexpr std::uint32_t HandleSystem(Handle h) {
  return static_cast<std::uint32_t>((h >> kHandleSystemShift) & 1023);
}
inline constexpr std::uint32_t HandleGeneration(Handle h) { return static_cast<std::uint32_t>(h >> kHandleGenerationShift); }

}  // namespace cbs::detail
