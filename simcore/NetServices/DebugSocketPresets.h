#pragma once
// The network debug-socket presets of "DebugSocketPresets.scr". Least form: the presets are
// read as a whole; no debug socket exists yet, so applying them opens nothing.
#include <string>

#include "platform/basekit/fs/FileSystem.h"

class IGame;

struct SDebugSocketPresets {
  bool m_Loaded = false;
  std::string m_Text;
};

// Reads the presets file; an empty, unloaded record when it is missing (no presets is the
// usual case).
inline SDebugSocketPresets LoadDebugSocketPresets(const char* file) {
  SDebugSocketPresets presets;
  if (file) presets.m_Loaded = fs::load_text_file(file, presets.m_Text);
  return presets;
}

// Applies the presets to the game's debug socket; answers the presets applied (0: the
// transport has no debug socket to open yet).
inline int ApplyDebugSocketPresets(const SDebugSocketPresets& presets, IGame* game) {
  static_cast<void>(presets);
  static_cast<void>(game);
  return 0;
}
