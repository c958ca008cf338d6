#include "platform/basekit/logger/CallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

std::string CallStackGetString(int skipFrames, const void* /*context*/, int maxFrames) {
  if (maxFrames <= 0) return {};
  if (skipFrames < 0) skipFrames = 0;
  // One extra frame for this function itself.
  const int wanted = maxFrames + skipFrames + 1;
  std::vector<void*> frames(static_cast<std::size_t>(wanted));
  const int got = backtrace(frames.data(), wanted);
  const int first = skipFrames + 1;
  if (got <= first) return {};
  char** symbols = backtrace_symbols(frames.data() + first, got - first);
  std::string out;
  for (int i = 0; i < got - first; ++i) {
    if (symbols != nullptr) {
      out += fmt::format("{} {}\n", i, symbols[i]);
    } else {
      out += fmt::format("{} [{}]\n", i, frames[static_cast<std::size_t>(first + i)]);
    }
  }
  std::free(symbols);
  return out;
}
