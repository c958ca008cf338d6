#include "simcore/engine/Console/ConsoleProfiler.h"

#include <memory>

namespace {
std::unique_ptr<ConsoleProfiler> g_ConsoleProfiler;
}

ConsoleProfiler* ConsoleProfiler::Create() {
  if (!g_ConsoleProfiler) g_ConsoleProfiler = std::make_unique<ConsoleProfiler>();
  return g_ConsoleProfiler.get();
}

ConsoleProfiler* ConsoleProfiler::Get() { return g_ConsoleProfiler.get(); }
