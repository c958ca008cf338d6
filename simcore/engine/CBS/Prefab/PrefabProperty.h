#pragma once
// One property a prefab declares: value type, property type bits, initial value text and
// subtype (an enumeration's registered name). Reduced to what property creation reads.
#include <cstdint>

#include "platform/basekit/kvl/string.h"

namespace cbs {

class PrefabProperty {
 public:
  // Property type bits.
  static constexpr std::uint8_t kInput = 1;
  static constexpr std::uint8_t kOutput = 2;
  static constexpr std::uint8_t kNotCreated = 4;
  static constexpr std::uint8_t kExternalField = 8;
  static constexpr std::uint8_t kCallback = 16;

  // The value's type number; 0xFFFF when not set.
  std::uint16_t GetType() const { return m_Type; }
  void SetType(std::uint16_t type) { m_Type = type; }
  std::uint8_t GetPropertyType() const { return m_PropertyType; }
  const std::uint8_t* GetPropertyTypePtr() const { return &m_PropertyType; }
  void SetPropertyType(std::uint8_t bits) { m_PropertyType = bits; }
  const kvl::string_base<char>& GetValue() const { return m_Value; }
  void SetValue(kvl::string_const<char> text) { m_Value = kvl::string_base<char>(text); }
  const kvl::pstring& GetSubtype() const { return m_Subtype; }
  void SetSubtype(const kvl::pstring& subtype) { m_Subtype = subtype; }

 private:
  std::uint16_t m_Type = 0xFFFF;
  std::uint8_t m_PropertyType = 0;
  kvl::string_base<char> m_Value;
  kvl::pstring m_Subtype;
};

}  // namespace cbs
