#pragma once
// The main file-system I/O queue's mode. Start-up reads files in a fixed order on its own
// thread (mode 0, synchronous: a request is served on the thread that makes it); the running
// game hands requests to the queue (mode 1, asynchronous, the initial mode). Thread-safe.

namespace fs {

enum : int {
  kIoQueueSynchronous = 0,
  kIoQueueAsynchronous = 1,
};

// Switches the main I/O queue to `mode` (kIoQueueSynchronous or kIoQueueAsynchronous).
// Returns false (logged, mode unchanged) for any other value.
bool set_main_io_queue_mode(int mode);
// The main I/O queue's current mode; kIoQueueAsynchronous until first switched.
int get_main_io_queue_mode();

}  // namespace fs
