#include "platform/basekit/hash/UuidManager.h"

#include <sys/random.h>

#include <atomic>
#include <chrono>

#include "platform/basekit/logger/Logger.h"

CUuidManager g_UuidManager;

namespace {

std::atomic<std::uint64_t> s_FallbackCounter{0};
std::atomic<bool> s_FallbackLogged{false};

// splitmix64: spreads a counter over all 64 bits.
std::uint64_t MixUuidBits(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

std::uint64_t CUuidManager::GenerateUuid() {
  for (;;) {
    std::uint64_t id = 0;
    if (getrandom(&id, sizeof(id), 0) != static_cast<ssize_t>(sizeof(id))) {
      if (!s_FallbackLogged.exchange(true))
        SC_LOG_ERROR("CUuidManager: system random generator failed; ids come from a clock-seeded counter");
      const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      id = MixUuidBits(now ^ (s_FallbackCounter.fetch_add(1) << 32));
    }
    if (id != 0) return id;
  }
}
