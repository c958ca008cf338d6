#pragma once
// The start-up validator slot. The engine installs its own validator here while it starts
// and removes it on shutdown; code that reports data problems found at start-up checks the
// slot and reports nothing when it is empty.

namespace kernel {

// Root of every validator; owners destroy it through this interface.
class IValidator {
 public:
  virtual ~IValidator() = default;
};

}  // namespace kernel

// The installed start-up validator; null when none is installed (the default).
extern kernel::IValidator* g_StartupValidator;
