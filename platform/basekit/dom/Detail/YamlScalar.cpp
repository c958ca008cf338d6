#include "platform/basekit/dom/Detail/YamlScalar.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace dom::detail {

namespace {

bool YamlIsOneOf(std::string_view text, std::initializer_list<std::string_view> options) {
  for (std::string_view o : options)
    if (text == o) return true;
  return false;
}

bool YamlIsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// [-+]? ( \. [0-9]+ | [0-9]+ ( \. [0-9]* )? ) ( [eE] [-+]? [0-9]+ )?
bool IsYamlFloat(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t intStart = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  bool hasInt = i > intStart;
  bool hasFrac = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    std::size_t fracStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    hasFrac = i > fracStart;
    if (!hasInt && !hasFrac) return false;
  } else if (!hasInt) {
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (!YamlIsDigits(s.substr(i))) return false;
    i = s.size();
  }
  return i == s.size();
}

}  // namespace

YamlScalarValue ResolvePlainScalar(std::string_view text) {
  YamlScalarValue v;
  if (YamlIsOneOf(text, {"", "~", "null", "Null", "NULL"})) {
    v.kind = YamlScalarKind::Null;
    return v;
  }
  if (YamlIsOneOf(text, {"true", "True", "TRUE", "false", "False", "FALSE"})) {
    v.kind = YamlScalarKind::Bool;
    v.boolValue = text[0] == 't' || text[0] == 'T';
    return v;
  }
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (YamlIsDigits(digits)) {
    std::uint64_t magnitude = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec == std::errc() && p == digits.data() + digits.size()) {
      constexpr std::uint64_t kMaxPos = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      if (!negative && magnitude <= kMaxPos) {
        v.kind = YamlScalarKind::Int;
        v.intValue = static_cast<std::int64_t>(magnitude);
        return v;
      }
      if (!negative) {
        v.kind = YamlScalarKind::BigUint;
        v.uintValue = magnitude;
        return v;
      }
      if (magnitude <= kMaxPos + 1) {
        v.kind = YamlScalarKind::Int;
        v.intValue = magnitude == kMaxPos + 1 ? std::numeric_limits<std::int64_t>::min()
                                              : -static_cast<std::int64_t>(magnitude);
        return v;
      }
    }
    // Too large for 64 bits: falls through to a double.
  }
  if (IsYamlFloat(text)) {
    std::string copy(text);
    v.kind = YamlScalarKind::Double;
    v.doubleValue = std::strtod(copy.c_str(), nullptr);
    return v;
  }
  if (YamlIsOneOf(text, {".inf", ".Inf", ".INF", "+.inf", "+.Inf", "+.INF"})) {
    v.kind = YamlScalarKind::Double;
    v.doubleValue = std::numeric_limits<double>::infinity();
    return v;
  }
  if (YamlIsOneOf(text, {"-.inf", "-.Inf", "-.INF"})) {
    v.kind = YamlScalarKind::Double;
    v.doubleValue = -std::numeric_limits<double>::infinity();
    return v;
  }
  if (YamlIsOneOf(text, {".nan", ".NaN", ".NAN"})) {
    v.kind = YamlScalarKind::Double;
    v.doubleValue = std::numeric_limits<double>::quiet_NaN();
    return v;
  }
  return v;
}

void AppendQuotedString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7f)
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(u));
        else
          out += c;
    }
  }
  out += '"';
}

void AppendYamlString(std::string& out, std::string_view text) {
  bool plain = !text.empty() && ResolvePlainScalar(text).kind == YamlScalarKind::String &&
               text.front() != ' ' && text.back() != ' ' && text.back() != ':';
  if (plain) {
    // Indicators that start a non-scalar token, or may be read as one.
    constexpr std::string_view kBadFirst = "-?:,[]{}#&*!|>'\"%@`";
    if (kBadFirst.find(text.front()) != std::string_view::npos) plain = false;
  }
  if (plain) {
    for (std::size_t i = 0; i < text.size() && plain; ++i) {
      unsigned char u = static_cast<unsigned char>(text[i]);
      char c = text[i];
      if (u < 0x20 || u == 0x7f || c == ',' || c == '[' || c == ']' || c == '{' || c == '}')
        plain = false;
      else if (c == ':' && i + 1 < text.size() && text[i + 1] == ' ')
        plain = false;
      else if (c == '#' && i > 0 && text[i - 1] == ' ')
        plain = false;
    }
  }
  if (plain)
    out += text;
  else
    AppendQuotedString(out, text);
}

namespace {

std::string YamlNonFinite(double value, bool yaml) {
  if (std::isnan(value)) return yaml ? ".nan" : "NaN";
  if (value > 0) return yaml ? ".inf" : "Infinity";
  return yaml ? "-.inf" : "-Infinity";
}

// Fixed notation with at most `decimals` digits after the point; keeps one so the text
// reads back as a floating-point number, not an integer.
std::string YamlTrimFixed(std::string s) {
  std::size_t dot = s.find('.');
  if (dot == std::string::npos) return s + ".0";
  std::size_t last = s.find_last_not_of('0');
  if (last == dot) last = dot + 1;
  s.erase(last + 1);
  if (s == "-0.0") return "0.0";
  return s;
}

std::string YamlWithPoint(std::string s) {
  // "{}" gives "1" for 1.0 and "1e+20" for large values; both need a marker of a real.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string FormatDouble(double value, int decimals, bool yaml) {
  if (!std::isfinite(value)) return YamlNonFinite(value, yaml);
  if (decimals >= 0 && std::fabs(value) < 1e15) return YamlTrimFixed(fmt::format("{:.{}f}", value, decimals));
  return YamlWithPoint(fmt::format("{}", value));
}

std::string FormatFloat(float value, int decimals, bool yaml) {
  if (!std::isfinite(value)) return YamlNonFinite(value, yaml);
  if (decimals >= 0 && std::fabs(value) < 1e15f) return YamlTrimFixed(fmt::format("{:.{}f}", value, decimals));
  return YamlWithPoint(fmt::format("{}", value));
}

}  // namespace dom::detail
