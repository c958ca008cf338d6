#include "platform/basekit/text/Stringz.h"

#include <atomic>

namespace {
std::atomic<bool> g_StringzLoaded{false};
}

bool LoadStringz() {
  g_StringzLoaded.store(true);
  return true;
}

void RemoveStringz() { g_StringzLoaded.store(false); }

bool AreStringzLoaded() { return g_StringzLoaded.load(); }
