#pragma once
// The run-time record of one enumeration: its name, default value and entries. Values travel
// as 64-bit unsigned numbers; callers widen narrower enumerations before a call and narrow
// the result. No operation reports an error: misses give the default value or empty text.
#include <cstdint>
#include <optional>

#include "platform/basekit/kvl/string.h"

class IRTTIEnumeration {
 public:
  virtual ~IRTTIEnumeration() = default;
  // The entry name of `value` (flag records: names of its set bits joined by "|"); empty
  // when none.
  virtual kvl::string_base<char> ValueToString(std::uint64_t value) const = 0;
  // As ValueToString; plain records set `found`, flag records leave it as it was.
  virtual kvl::string_base<char> ValueToStringChecked(std::uint64_t value, bool& found) const = 0;
  // The name of the entry with that value; empty when none.
  virtual std::optional<kvl::string_const<char>> FindNameByValue(std::uint64_t value) const = 0;
  // The value named by `text` (null counts as empty; flag records combine "|" pieces); the
  // default value when nothing matches.
  virtual std::uint64_t StringToValue(const char* text) const = 0;
  // As StringToValue; plain records set `found`, flag records leave it as it was.
  virtual std::uint64_t StringToValueChecked(const char* text, bool& found) const = 0;
  virtual std::uint64_t GetDefaultValue() const = 0;
  // The value at `index`; 0 when out of range.
  virtual std::uint64_t GetValueByIndex(std::uint32_t index) const = 0;
  virtual std::uint32_t GetCount() const = 0;
  // The name at `index`; "" when out of range.
  virtual const char* GetNameByIndex(std::uint32_t index) const = 0;
  // The description at `index`; "" when out of range.
  virtual const char* GetDescriptionByIndex(std::uint32_t index) const = 0;
  // The enumeration's registry name; never null ("" when it has none).
  virtual const char* GetName() const = 0;
};

template <class E>
class IRTTIEnumerationTyped : public IRTTIEnumeration {};
