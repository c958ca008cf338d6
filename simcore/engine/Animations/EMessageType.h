#pragma once
// Message kinds of the animation tools and parsers.
#include <cstdint>

namespace Anim {

struct EMessageType {
  enum TYPE : std::uint32_t {
    Notification = 0,
    Warning = 1,
    PerformanceWarning = 2,
    Error = 3,
    FatalError = 4,
    Message = 5,
  };
};

}  // namespace Anim
