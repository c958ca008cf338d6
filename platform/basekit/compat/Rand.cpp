#include "platform/basekit/compat/Rand.h"

#include <cstdint>

namespace crt {

namespace {
thread_local std::uint32_t t_State = 1;
}

void srand(unsigned int seed) { t_State = seed; }

int rand() {
  t_State = t_State * 214013u + 2531011u;
  return static_cast<int>((t_State >> 16) & 0x7fffu);
}

}  // namespace crt
