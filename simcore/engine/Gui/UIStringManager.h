#pragma once
// UIStringManager: the process-wide table of the GUI's localized strings. Least form: the
// instance exists between Create and Destroy and holds no strings yet; the GUI subsystem
// fills it.
class UIStringManager {
 public:
  // Makes the instance when missing; answers it (never null).
  static UIStringManager* Create();
  // Deletes the instance; nothing when there is none.
  static void Destroy();
  // The instance; null before Create and after Destroy.
  static UIStringManager* Get();
};
