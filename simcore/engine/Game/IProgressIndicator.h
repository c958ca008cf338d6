#pragma once
// The host's progress display during start-up and module loads. The engine only passes
// status texts; how they are shown is the host's.
class IProgressIndicator {
 public:
  virtual ~IProgressIndicator() = default;
  // Shows one status line, e.g. "Loading map file...". Cannot fail.
  virtual void SetStatusText(const char* text) = 0;
};
