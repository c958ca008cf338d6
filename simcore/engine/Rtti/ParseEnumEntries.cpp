#include "simcore/engine/Rtti/ParseEnumEntries.h"

#include <string>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/ParamIterator.h"

namespace {

// Every argument is taken as text: strings and bare words by their value, numbers as
// written (so "0x10" keeps its prefix).
kvl::string_base<char> EnumParamText(const parser::func_iterator& stmt, int index) {
  const parser::param_iterator p = stmt.get_param(index);
  if (!p) return kvl::string_base<char>();
  if (p.is_string()) return p.get_string();
  const std::string& raw = p.get_raw_exp();
  return kvl::string_base<char>(raw.c_str(), static_cast<std::uint32_t>(raw.size()));
}

int EnumHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void LogMalformedEnumStatement(const parser::func_iterator& stmt, const char* what) {
  SC_LOG_ERROR("ParseEnumEntries: {}({}): '{}' {}; entry added with value 0", stmt.get_debug_text(),
               stmt.get_debug_line(), stmt.get_name(), what);
}

}  // namespace

namespace rtti {

std::uint64_t HashEnumName(kvl::string_view_base<char> name, bool lowerCase) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (std::uint32_t i = 0; i < name.length(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (lowerCase && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 0x20);
    hash ^= c;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

bool ParseEnumNumber(kvl::string_view_base<char> text, std::uint64_t& out) {
  const char* p = text.data();
  std::uint32_t n = text.length();
  unsigned base = 10;
  if (n >= 3 && p[0] == '0' && p[1] == 'x') {
    base = 16;
    p += 2;
    n -= 2;
  }
  if (n == 0) return false;
  std::uint64_t value = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const int d = EnumHexDigit(p[i]);
    if (d < 0 || static_cast<unsigned>(d) >= base) return false;
    if (value > (~std::uint64_t{0} - static_cast<unsigned>(d)) / base) return false;
    value = value * base + static_cast<unsigned>(d);
  }
  out = value;
  return true;
}

}  // namespace rtti

kvl::vector<SDynamicEnumEntry> ParseEnumEntries(const parser::func_iterator& stmt) {
  kvl::vector<SDynamicEnumEntry> entries;
  for (parser::func_iterator child = stmt.get_child_stmt(); child; ++child) {
    const bool hash = child.equal("Hash");
    const bool hashLower = !hash && child.equal("HashLowerCase");
    if (hash || hashLower) {
      SDynamicEnumEntry entry;
      entry.kind = hash ? 1 : 2;
      const int count = child.get_num_params();
      if (count == 1 || count == 2) {
        entry.name = EnumParamText(child, 0);
        if (count == 2) entry.description = EnumParamText(child, 1);
        entry.value = rtti::HashEnumName(entry.name.view(), hashLower);
      } else {
        LogMalformedEnumStatement(child, "takes 1 or 2 parameters");
      }
      entries.push_back(std::move(entry));
      continue;
    }
    const bool isValue = child.equal("Value");
    const bool isBit = !isValue && child.equal("Bit");
    if (!isValue && !isBit) continue;
    SDynamicEnumEntry entry;
    const int count = child.get_num_params();
    if (count == 2 || count == 3) {
      entry.name = EnumParamText(child, 0);
      const kvl::string_base<char> number = EnumParamText(child, 1);
      if (count == 3) entry.description = EnumParamText(child, 2);
      std::uint64_t parsed = 0;
      if (!rtti::ParseEnumNumber(number.view(), parsed)) {
        LogMalformedEnumStatement(child, "has no readable number");
      } else if (isValue) {
        entry.value = parsed;
      } else if (parsed < 64) {
        entry.value = std::uint64_t{1} << parsed;
      }
    } else {
      LogMalformedEnumStatement(child, "takes 2 or 3 parameters");
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}
