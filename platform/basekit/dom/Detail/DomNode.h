#pragma once
// The in-memory document tree behind the DOM reader and writer. JSON and YAML texts are both
// read into it, and the writer builds it before emitting either text form, so every format
// shares one set of value rules.
#include <cstdint>
#include <string>
#include <vector>

namespace dom::detail {

struct DomNode {
  enum class Kind : std::uint8_t { Null, Bool, Int, BigUint, Double, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolValue = false;
  // Written through the single-precision call: emitted with the float precision setting.
  bool isFloat = false;
  // Containers opened while the writer's one-line mode was on are emitted on one line.
  bool oneLine = false;
  std::int64_t intValue = 0;     // Int
  std::uint64_t uintValue = 0;   // BigUint: values above the signed 64-bit range
  double doubleValue = 0.0;
  std::string text;              // String
  std::vector<DomNode> items;    // Array items, or Object member values
  std::vector<std::string> keys; // Object member names, parallel to items
};

}  // namespace dom::detail
