#pragma once
// ConsoleProfiler: the console's profiling pages. Least form: one process-wide instance made
// by the engine start-up when missing and kept for the process (a restarted game keeps it).
class ConsoleProfiler {
 public:
  // Makes the instance when missing; answers it (never null).
  static ConsoleProfiler* Create();
  // The instance; null before the first Create.
  static ConsoleProfiler* Get();
};
