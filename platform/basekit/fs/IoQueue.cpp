#include "platform/basekit/fs/IoQueue.h"

#include <atomic>

#include "platform/basekit/logger/Logger.h"

namespace fs {

namespace {

std::atomic<int> g_MainIoQueueMode{kIoQueueAsynchronous};

}  // namespace

bool set_main_io_queue_mode(int mode) {
  if (mode != kIoQueueSynchronous && mode != kIoQueueAsynchronous) {
    SC_LOG_ERROR("fs: unknown I/O queue mode {}; the main queue stays in mode {}", mode,
                 g_MainIoQueueMode.load(std::memory_order_relaxed));
    return false;
  }
  g_MainIoQueueMode.store(mode, std::memory_order_release);
  return true;
}

int get_main_io_queue_mode() { return g_MainIoQueueMode.load(std::memory_order_acquire); }

}  // namespace fs
