#include "platform/basekit/sys/FramesCounter.h"

std::atomic<std::uint64_t> g_FramesCounter{0};
