#pragma once
// The record of one reflected enumeration or flag set: the basekit description plus the
// reflection interface. The policy decides only how values and texts convert: CRTTIEnum maps
// one value to one name, CRTTIFlags joins and splits bit names at "|". Records are static
// objects built on first use; they own no heap memory.
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/basekit/rtti/EnumType.h"
#include "simcore/engine/Rtti/IRTTIEnumeration.h"

namespace rtti {

// An entry keeping only the part of `name` after its last "::" ("a::B::C" gives "C").
inline EnumTypeEntry MakeEnumEntry(std::uint64_t value, const char* name, const char* description) {
  const char* shortName = name ? name : "";
  for (const char* p = shortName; *p; ++p)
    if (p[0] == ':' && p[1] == ':') shortName = p + 2;
  EnumTypeEntry entry;
  entry.Value = value;
  entry.Name = kvl::string_const<char>(shortName);
  entry.Description = kvl::string_const<char>(description ? description : "");
  return entry;
}

namespace detail {
inline kvl::string_view_base<char> EnumTextView(const char* text, std::size_t length) {
  return kvl::string_view_base<char>(text ? text : "", static_cast<std::uint32_t>(text ? length : 0));
}
}  // namespace detail

}  // namespace rtti

// One value, one name.
template <class B>
class CRTTIEnum : public B {
 protected:
  kvl::string_base<char> ConvertValueToString(std::uint64_t value, bool& found) const {
    const auto name = this->GetNameByValue(value);
    found = name.has_value();
    return name ? kvl::string_base<char>(*name) : kvl::string_base<char>();
  }
  std::uint64_t ConvertStringToValue(const char* text, bool& found) const {
    const auto value = this->GetValueByName(rtti::detail::EnumTextView(text, text ? std::strlen(text) : 0));
    found = value.has_value();
    return value ? *value : this->m_Reserved0;
  }
};

// Combinations of bit names joined by "|"; the found flag is left as the caller set it.
template <class B>
class CRTTIFlags : public B {
 protected:
  kvl::string_base<char> ConvertValueToString(std::uint64_t value, bool&) const {
    kvl::string_base<char> text;
    for (unsigned bit = 0; bit < 64; ++bit) {
      const std::uint64_t mask = std::uint64_t(1) << bit;
      if (!(value & mask)) continue;
      const auto name = this->GetNameByValue(mask);
      if (!name) continue;  // bits without a name are left out
      if (!text.empty()) text.append("|");
      text.append(*name);
    }
    return text;
  }
  std::uint64_t ConvertStringToValue(const char* text, bool&) const {
    std::uint64_t result = this->m_Reserved0;
    if (!text) return result;
    const char* piece = text;
    for (const char* p = text;; ++p) {
      if (*p != '|' && *p != '\0') continue;
      if (p > piece) {  // pieces are not trimmed
        if (const auto value = this->GetValueByName(rtti::detail::EnumTextView(piece, std::size_t(p - piece))))
          result |= *value;
      }
      if (*p == '\0') break;
      piece = p + 1;
    }
    return result;
  }
};

template <class E, class Policy>
class CRTTIEnumeration : public IRTTIEnumerationTyped<E>, public Policy {
 public:
  kvl::string_base<char> ValueToString(std::uint64_t value) const override {
    bool found = false;
    return this->ConvertValueToString(value, found);
  }
  kvl::string_base<char> ValueToStringChecked(std::uint64_t value, bool& found) const override {
    return this->ConvertValueToString(value, found);
  }
  std::optional<kvl::string_const<char>> FindNameByValue(std::uint64_t value) const override {
    return this->GetNameByValue(value);
  }
  std::uint64_t StringToValue(const char* text) const override {
    bool found = false;
    return this->ConvertStringToValue(text, found);
  }
  std::uint64_t StringToValueChecked(const char* text, bool& found) const override {
    return this->ConvertStringToValue(text, found);
  }
  std::uint64_t GetDefaultValue() const override { return this->m_Reserved0; }
  std::uint64_t GetValueByIndex(std::uint32_t index) const override {
    return Policy::GetValueByIndex(index).value_or(0);
  }
  std::uint32_t GetCount() const override { return Policy::GetCount(); }
  const char* GetNameByIndex(std::uint32_t index) const override {
    const rtti::EnumTypeEntry* entry = this->GetEntryByIndex(index);
    return entry ? entry->Name.c_str() : "";
  }
  const char* GetDescriptionByIndex(std::uint32_t index) const override {
    const rtti::EnumTypeEntry* entry = this->GetEntryByIndex(index);
    return entry ? entry->Description.c_str() : "";
  }
  const char* GetName() const override { return this->m_TypeName.c_str(); }
};

// The one record of enumeration E, built on first use. Enumerations with their own static
// GetRTTI are answered by it; others specialise this template next to their entry table.
template <class E>
struct EnumTypeInfoProvider {
  static auto* GetRTTI() { return &E::GetRTTI(); }
};
