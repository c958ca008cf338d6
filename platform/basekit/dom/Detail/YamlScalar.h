#pragma once
// Plain-scalar rules shared by the YAML reading and writing paths: which unquoted texts
// stand for null, booleans and numbers, and which strings must be quoted to read back as
// strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace dom::detail {

enum class YamlScalarKind : std::uint8_t { Null, Bool, Int, BigUint, Double, String };

struct YamlScalarValue {
  YamlScalarKind kind = YamlScalarKind::String;
  bool boolValue = false;
  std::int64_t intValue = 0;
  std::uint64_t uintValue = 0;
  double doubleValue = 0.0;
};

// What an unquoted scalar means (YAML 1.2 core schema); anything unrecognised is a string.
YamlScalarValue ResolvePlainScalar(std::string_view text);

// Appends `text` as a YAML scalar: plain when it reads back as the same string, otherwise
// double-quoted with escapes.
void AppendYamlString(std::string& out, std::string_view text);

// Appends `text` double-quoted with JSON escapes (valid YAML as well).
void AppendQuotedString(std::string& out, std::string_view text);

// Shortest text that reads back to the same value, or at most `decimals` digits after the
// point when decimals >= 0 (trailing zeros dropped, one kept). Non-finite values give
// "NaN", "Infinity", "-Infinity" for JSON and ".nan", ".inf", "-.inf" for YAML.
std::string FormatDouble(double value, int decimals, bool yaml);
std::string FormatFloat(float value, int decimals, bool yaml);

}  // namespace dom::detail
