#pragma once
// Builders of prefab-declared enumeration properties, one per enumeration, registered by the
// enumeration's name. Only properties with both roles exist: property type 3 (input and
// output) makes a PropertyInOut, 0x13 (with owner callback) a CallbackPropertyInOut; every
// other combination makes nothing.
#include <cstdint>
#include <new>
#include <type_traits>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/CRTTIEnumeration.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

namespace cbs {

// Property type bits of a prefab property description.
inline constexpr std::uint8_t kPrefabPropertyIn = 1;
inline constexpr std::uint8_t kPrefabPropertyOut = 2;
inline constexpr std::uint8_t kPrefabPropertyCallback = 16;

class PropertyBuilder {
 public:
  virtual ~PropertyBuilder() = default;
  // Constructs the property at storage + offset (no alignment) and advances the offset by its
  // size; null (offset unchanged) when the type bits make no property.
  virtual prop::IProperty* Create(std::uint32_t& offset, void* storage, const std::uint8_t* propertyType) const = 0;
  // Ends the property at storage + offset and advances the offset; nothing otherwise.
  virtual void Destroy(std::uint32_t& offset, void* storage, const std::uint8_t* propertyType) const = 0;
  // The enumeration's record; its GetName is the registration name.
  virtual const IRTTIEnumeration* GetEnumeration() const = 0;
  // Size of the object Create would make; 0 when none.
  virtual std::uint32_t GetSize(const std::uint8_t* propertyType) const = 0;
  // Offset of the value inside that object; 0 when none.
  virtual std::uint32_t GetValueOffset(const std::uint8_t* propertyType) const = 0;
  // Stores the value the record names by `text` (its default when no entry matches) into a
  // property from Create; nothing for other type bits.
  virtual void SetFromString(kvl::string_const<char> text, prop::IProperty* property,
                             const std::uint8_t* propertyType) const = 0;
};

template <class E>
class EnumPropertyBuilder final : public PropertyBuilder {
  static_assert(std::is_enum_v<E>);
  using Record = CRTTIEnumeration<E, CRTTIEnum<rtti::EnumType>>;
  using InOut = prop::PropertyInOut<E>;
  using CallbackInOut = prop::CallbackPropertyInOut<E>;
  enum class Made { None, InOut, CallbackInOut };

 public:
  explicit EnumPropertyBuilder(const Record* record) : m_Record(record) {}

  prop::IProperty* Create(std::uint32_t& offset, void* storage, const std::uint8_t* propertyType) const override {
    void* at = static_cast<char*>(storage) + offset;
    prop::IProperty* made = nullptr;
    switch (KindOf(propertyType)) {
      case Made::InOut: made = new (at) InOut(E{}); break;
      case Made::CallbackInOut: made = new (at) CallbackInOut(E{}); break;
      case Made::None: return nullptr;
    }
    offset += GetSize(propertyType);
    return made;
  }
  void Destroy(std::uint32_t& offset, void* storage, const std::uint8_t* propertyType) const override {
    void* at = static_cast<char*>(storage) + offset;
    switch (KindOf(propertyType)) {
      case Made::InOut: static_cast<InOut*>(at)->~InOut(); break;
      case Made::CallbackInOut: static_cast<CallbackInOut*>(at)->~CallbackInOut(); break;
      case Made::None: return;
    }
    offset += GetSize(propertyType);
  }
  const IRTTIEnumeration* GetEnumeration() const override { return m_Record; }
  std::uint32_t GetSize(const std::uint8_t* propertyType) const override {
    switch (KindOf(propertyType)) {
      case Made::InOut: return sizeof(InOut);
      case Made::CallbackInOut: return sizeof(CallbackInOut);
      case Made::None: break;
    }
    return 0;
  }
  std::uint32_t GetValueOffset(const std::uint8_t* propertyType) const override {
    return KindOf(propertyType) == Made::None ? 0u : std::uint32_t(sizeof(void*));
  }
  void SetFromString(kvl::string_const<char> text, prop::IProperty* property,
                     const std::uint8_t* propertyType) const override {
    if (KindOf(propertyType) == Made::None || !property || !m_Record) return;
    const kvl::string_base<char> copy(text);  // the view need not end in a terminator
    const E value = static_cast<E>(static_cast<std::underlying_type_t<E>>(m_Record->StringToValue(copy.c_str())));
    static_cast<prop::PropertyTyped<E>*>(property)->SetValue(value);
  }

 private:
  static Made KindOf(const std::uint8_t* propertyType) {
    if (!propertyType) return Made::None;
    const std::uint8_t bits = *propertyType & (kPrefabPropertyIn | kPrefabPropertyOut | kPrefabPropertyCallback);
    if (bits == (kPrefabPropertyIn | kPrefabPropertyOut)) return Made::InOut;
    if (bits == (kPrefabPropertyIn | kPrefabPropertyOut | kPrefabPropertyCallback)) return Made::CallbackInOut;
    return Made::None;
  }

  const Record* m_Record;
};

}  // namespace cbs
