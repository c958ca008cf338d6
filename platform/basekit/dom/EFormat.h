#pragma once
// Encodings of a structured document.
#include <cstdint>

namespace dom {

struct EFormat {
  enum TYPE : std::uint8_t {
    // The engine's own binary form. Not produced or read by this kit yet: readers and
    // writers refuse it.
    BINARY = 0,
    YAML = 1,
    JSON = 2,
  };
};

}  // namespace dom
