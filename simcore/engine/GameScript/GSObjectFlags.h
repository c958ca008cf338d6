#pragma once
// Flag bits of the game-script object pair: the engine half's state word (GSO) and the
// script half's handler-registration word (IGSO).
#include <cstdint>

namespace gso {
constexpr std::uint64_t kFrozenMethods = 0x2;
constexpr std::uint64_t kForceVisualization = 0x4;
constexpr std::uint64_t kActiveOnLevel = 0x8;
constexpr std::uint64_t kTrackDeletion = 0x10;
constexpr std::uint64_t kNoDeferredDeletion = 0x20;
constexpr std::uint64_t kDeleting = 0x40;
constexpr std::uint64_t kInGSObjects = 0x20000;
constexpr std::uint64_t kHasTimedCalls = 0x4000000;
constexpr std::uint64_t kInFrameEndTable = 0x8000000;
constexpr std::uint64_t kInAnimUpdateList = 0x40000000;
constexpr std::uint64_t kCreationStarted = 1ull << 34;
constexpr std::uint64_t kCreated = 1ull << 35;
constexpr std::uint64_t kDestructionStarted = 1ull << 36;
constexpr std::uint64_t kDestroyed = 1ull << 37;
constexpr std::uint64_t kCarriedByEntity = 1ull << 38;
}  // namespace gso

namespace igso {
constexpr std::uint64_t kPostUpdatePriorityMask = 0x380;
constexpr unsigned kPostUpdatePriorityShift = 7;
constexpr std::uint64_t kFramePriorityMask = 0x1C00;
constexpr unsigned kFramePriorityShift = 10;
constexpr std::uint64_t kPriorityMask = kPostUpdatePriorityMask | kFramePriorityMask;
constexpr std::uint64_t kOnPostUpdateEditor = 0x2000;
constexpr std::uint64_t kOnFrameEditor = 0x4000;
constexpr std::uint64_t kOnFrame = 0x8000;
constexpr std::uint64_t kOnPostUpdate = 0x10000;
constexpr std::uint64_t kOnPreAnimUpdate = 0x80000;
constexpr std::uint64_t kOnPostAnimatorUpdate = 0x100000;
constexpr std::uint64_t kOnPostAnimUpdate = 0x200000;
constexpr std::uint64_t kPreDestroyDone = 0x400000;
constexpr std::uint64_t kAllHandlers = kOnPostUpdateEditor | kOnFrameEditor | kOnFrame | kOnPostUpdate |
                                       kOnPreAnimUpdate | kOnPostAnimatorUpdate | kOnPostAnimUpdate;
}  // namespace igso

// Handler priorities a script object asks for; stored as 3-bit values in its IGSO flags.
struct EFrameHandlerPriority {
  enum TYPE : int { LOWEST = 1, LOW = 2, NORMAL = 3, HIGH = 4, HIGHEST = 5 };
};
