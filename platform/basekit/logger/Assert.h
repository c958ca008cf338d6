#pragma once
// Our own bugs: a broken precondition. On in every build we test; a failure logs the
// expression and location as Fatal, which ends the process through the abort handler.
#include "platform/basekit/logger/Logger.h"

namespace core::logger {
[[noreturn]] void assert_failed(const char* expression, const char* file, int line);
}

#define SC_ASSERT(cond) \
  ((cond) ? (void)0 : ::core::logger::assert_failed(#cond, __FILE__, __LINE__))
