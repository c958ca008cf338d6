#pragma once
// Component properties: typed value slots that components and prefab-declared entities
// expose. An input reads through its source link at every read (nothing is copied along a
// connection); an output only holds its value. Callback kinds ask their owner to refresh the
// value before each read. Values and links are not locked: the owner of the properties keeps
// writes, connects and disconnects apart from reads on other threads.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/Rtti/PropertyValueText.h"
#include "simcore/engine/Rtti/PropertyValueType.h"

namespace cbs::prop_internals {
template <class T, class Kind, int Input, int Output, int Callback>
class PropertyBase;
}  // namespace cbs::prop_internals

namespace cbs::prop {

// Flag bits of GetFlags.
inline constexpr std::uint8_t kPropertyFlagAny = 1;
inline constexpr std::uint8_t kPropertyFlagIn = 2;
inline constexpr std::uint8_t kPropertyFlagOut = 4;
inline constexpr std::uint8_t kPropertyFlagCallback = 8;

// A property seen without its value type. Callers that want the value check GetType and use
// the property as PropertyTyped of that type. No operation reports an error.
class IProperty {
 public:
  virtual ~IProperty() = default;
  // The value type's number; 0xFFFF for every enumeration.
  virtual std::uint16_t GetType() const = 0;
  // 1 input, 2 output, 3 both.
  virtual std::uint8_t GetDirection() const = 0;
  // The current value (the source's when connected) as text; empty for types without one.
  virtual kvl::string_base<char> ToString() const = 0;
  // Sets the own value from text; unparsable text gives zeros, types without text are reset.
  virtual void FromString(kvl::string_const<char> text) = 0;
  // The output this input reads from; null when unconnected and for output-only kinds.
  virtual IProperty* GetSource() const = 0;
  // Links this input to `source`; refused silently (old link kept) unless `source` is an
  // output of the same value type and the link closes no cycle. A handle input takes a handle
  // output of any class, a character input either character type; other types must match
  // exactly (an enumeration only its own enumeration). No effect on output-only kinds.
  virtual void Connect(IProperty* source) = 0;
  // Whether the source link is set; false for output-only kinds.
  virtual bool IsConnected() const = 0;
  // Inputs keep the value last read from the source and drop the link.
  virtual void Disconnect() = 0;
  // 3, 5, 7, 13 or 15 by kind.
  virtual std::uint8_t GetFlags() const = 0;

 private:
  template <class T, class Kind, int Input, int Output, int Callback>
  friend class prop_internals::PropertyBase;
  // Address of the current value, refreshed and followed through the link like GetValue; never
  // null. Lets an input read a source whose C++ type it cannot name (a handle of another class)
  // without calling that source through a type it does not have.
  virtual const void* CurrentValueAddress() const = 0;
};

}  // namespace cbs::prop

namespace cbs::prop_internals {

// Matrices sit 16 bytes into the property, whatever their own alignment on this platform:
// property fields step back that far from the value to find the property.
template <class T>
inline constexpr std::size_t kPropertyValueAlign =
    (std::is_same_v<T, mtx34> || std::is_same_v<T, mtx44>) && alignof(T) < 16 ? 16 : alignof(T);

// The value-holding layer: the interface pointer, then the value.
template <class T>
class PropertyTyped : public prop::IProperty {
 public:
  PropertyTyped() : m_Value() {}
  explicit PropertyTyped(const T& value) : m_Value(value) {}
  // Assigns the own value; no refresh, the source link is untouched.
  virtual void SetValue(const T& value) { m_Value = value; }
  // The current value: the source's when connected, else the own value.
  virtual const T& GetValue() const { return m_Value; }

 protected:
  alignas(kPropertyValueAlign<T>) T m_Value;
};

template <class T>
struct IsHandleValue : std::false_type {};
template <class X>
struct IsHandleValue<cbs::CPointer<X>> : std::true_type {};

// Value types whose number is shared by C++ types of one representation: handles of every
// class, and both character types. An input of such a type may read a source of another type
// of its number; it cannot name that type, so it links to the interface and reads the value
// through CurrentValueAddress, in place. Every other input links only to its exact type.
template <class T>
inline constexpr bool kReadsSourceByAddress =
    IsHandleValue<T>::value || std::is_same_v<T, char> || std::is_same_v<T, signed char>;

template <class T>
using PropertyLink = std::conditional_t<kReadsSourceByAddress<T>, prop::IProperty*, PropertyTyped<T>*>;

// Source link of the input kinds (Input = 1); nothing for outputs.
template <class T, int Input>
class PropertyBinding {
 protected:
  static constexpr bool kHasLink = false;
  PropertyLink<T> LinkedSource() const { return nullptr; }
  void SetLinkedSource(PropertyLink<T>) {}
};

template <class T>
class PropertyBinding<T, 1> {
 protected:
  static constexpr bool kHasLink = true;
  PropertyLink<T> LinkedSource() const { return m_Source; }
  void SetLinkedSource(PropertyLink<T> source) { m_Source = source; }

 private:
  PropertyLink<T> m_Source = nullptr;
};

// Owner callback of the callback kinds (Callback = 1); nothing for the others.
template <int Callback>
class PropertyCallback {
 protected:
  void Refresh() const {}
  void ClearOwnerCallback() {}
};

template <>
class PropertyCallback<1> {
 public:
  using OwnerCallback = void (*)(void* context);
  // Installs the owner's refresh; a null context disables it. Not to be called while the
  // property is read on another thread.
  void SetOwnerCallback(void* context, OwnerCallback callback) {
    m_Callback = callback;
    m_Context.store(context, std::memory_order_release);
  }

 protected:
  PropertyCallback() = default;
  PropertyCallback(const PropertyCallback&) : PropertyCallback() {}
  PropertyCallback& operator=(const PropertyCallback&) { return *this; }

  // The context doubles as the busy flag: taking it out makes a read from inside the
  // callback, or from another thread meanwhile, see the stored value without a second call.
  void Refresh() const {
    void* context = m_Context.exchange(nullptr, std::memory_order_acq_rel);
    if (!context) return;
    if (m_Callback) m_Callback(context);
    m_Context.store(context, std::memory_order_release);
  }
  void ClearOwnerCallback() {
    m_Callback = nullptr;
    m_Context.store(nullptr, std::memory_order_release);
  }

 private:
  mutable std::atomic<void*> m_Context{nullptr};
  OwnerCallback m_Callback = nullptr;
};

// Implements IProperty for value type T and a kind with the given roles.
template <class T, class Kind, int Input, int Output, int Callback>
class PropertyBase : public PropertyTyped<T>, public PropertyBinding<T, Input>, public PropertyCallback<Callback> {
  static_assert(Callback == 0 || Output == 1, "a callback kind has the output role");
  using Typed = PropertyTyped<T>;
  using Binding = PropertyBinding<T, Input>;
  using CallbackPart = PropertyCallback<Callback>;
  using Link = PropertyLink<T>;

 public:
  static constexpr std::uint8_t kFlags = std::uint8_t(prop::kPropertyFlagAny | (Input ? prop::kPropertyFlagIn : 0) |
                                                      (Output ? prop::kPropertyFlagOut : 0) |
                                                      (Callback ? prop::kPropertyFlagCallback : 0));

  PropertyBase() = default;
  explicit PropertyBase(const T& value) : Typed(value) {}
  // A copy reads from the same source as the original.
  PropertyBase(const PropertyBase& other) : Typed(other.m_Value), Binding(), CallbackPart() {
    Binding::SetLinkedSource(other.LinkedSource());
  }
  // Takes the value and the link; a link that would close a cycle through this property is
  // not taken (the old link stays).
  PropertyBase& operator=(const PropertyBase& other) {
    if (this == &other) return *this;
    this->m_Value = other.m_Value;
    if constexpr (Binding::kHasLink) {
      Link source = other.LinkedSource();
      if (!source || !ReachesThis(source)) Binding::SetLinkedSource(source);
    }
    return *this;
  }
  ~PropertyBase() override { CallbackPart::ClearOwnerCallback(); }

  std::uint16_t GetType() const override { return PropertyValueType<T>::value; }
  std::uint8_t GetDirection() const override { return std::uint8_t((Input ? 1 : 0) | (Output ? 2 : 0)); }
  std::uint8_t GetFlags() const override { return kFlags; }

  kvl::string_base<char> ToString() const override {
    kvl::string_base<char> text;
    FormatPropertyValue(text, GetValue());
    return text;
  }
  void FromString(kvl::string_const<char> text) override { ParsePropertyValue(text, this->m_Value); }

  prop::IProperty* GetSource() const override { return Binding::LinkedSource(); }
  bool IsConnected() const override { return Binding::LinkedSource() != nullptr; }

  void Connect(prop::IProperty* source) override {
    if constexpr (Binding::kHasLink) {
      if (!source) return;
      if (!(source->GetFlags() & prop::kPropertyFlagOut)) return;
      if (source->GetType() != GetType()) return;
      Link link = LinkFor(source);
      if (!link) return;
      // A link back to this property would make every read recurse without end.
      if (ReachesThis(source)) return;
      Binding::SetLinkedSource(link);
    }
  }

  void Disconnect() override {
    if constexpr (Binding::kHasLink) {
      CallbackPart::Refresh();
      if (Link source = Binding::LinkedSource()) {
        const T& current = ReadSource(source);
        if (&current != &this->m_Value) this->m_Value = current;
        Binding::SetLinkedSource(nullptr);
      }
    } else {
      CallbackPart::Refresh();
    }
  }

  const T& GetValue() const override {
    CallbackPart::Refresh();
    if constexpr (Binding::kHasLink) {
      if (Link source = Binding::LinkedSource()) return ReadSource(source);
    }
    return this->m_Value;
  }

 private:
  const void* CurrentValueAddress() const override { return &PropertyBase::GetValue(); }

  // The number matched already. Types that share it across representations (see
  // kReadsSourceByAddress) take any such source; the rest, enumerations included (they all
  // answer one number whatever their type and width), need the source's exact type, so a
  // source of another type of the same number is refused rather than read as this type.
  static Link LinkFor(prop::IProperty* source) {
    if constexpr (kReadsSourceByAddress<T>) {
      return source;
    } else {
      return dynamic_cast<PropertyTyped<T>*>(source);
    }
  }
  // Handles of every class are the one handle member, and the character types one byte, so the
  // source's value reads as this type in place; the source is only ever called through the
  // interface it really has.
  static const T& ReadSource(Link source) {
    if constexpr (kReadsSourceByAddress<T>) {
      static_assert(!IsHandleValue<T>::value ||
                        (std::is_standard_layout_v<T> && sizeof(T) == sizeof(cbs::detail::Handle)),
                    "a handle is its handle member alone");
      return *static_cast<const T*>(source->CurrentValueAddress());
    } else {
      return source->GetValue();
    }
  }
  bool ReachesThis(const prop::IProperty* from) const {
    for (const prop::IProperty* p = from; p; p = p->GetSource())
      if (p == static_cast<const prop::IProperty*>(this)) return true;
    return false;
  }
};

}  // namespace cbs::prop_internals

namespace cbs::prop {

template <class T>
using PropertyTyped = prop_internals::PropertyTyped<T>;

// Input: reads its source while connected, its own value otherwise.
template <class T>
class PropertyIn : public prop_internals::PropertyBase<T, PropertyIn<T>, 1, 0, 0> {
  using Base = prop_internals::PropertyBase<T, PropertyIn<T>, 1, 0, 0>;

 public:
  using Base::Base;
};

// Output: holds the value its owner writes.
template <class T>
class PropertyOut : public prop_internals::PropertyBase<T, PropertyOut<T>, 0, 1, 0> {
  using Base = prop_internals::PropertyBase<T, PropertyOut<T>, 0, 1, 0>;

 public:
  using Base::Base;
};

// Input and output: chains of these forward reads to the first property without a link.
template <class T>
class PropertyInOut : public prop_internals::PropertyBase<T, PropertyInOut<T>, 1, 1, 0> {
  using Base = prop_internals::PropertyBase<T, PropertyInOut<T>, 1, 1, 0>;

 public:
  using Base::Base;
};

// Output whose owner refreshes the value before each read.
template <class T>
class CallbackPropertyOut : public prop_internals::PropertyBase<T, CallbackPropertyOut<T>, 0, 1, 1> {
  using Base = prop_internals::PropertyBase<T, CallbackPropertyOut<T>, 0, 1, 1>;

 public:
  using Base::Base;
};

// Input and output whose owner refreshes the value before each read.
template <class T>
class CallbackPropertyInOut : public prop_internals::PropertyBase<T, CallbackPropertyInOut<T>, 1, 1, 1> {
  using Base = prop_internals::PropertyBase<T, CallbackPropertyInOut<T>, 1, 1, 1>;

 public:
  using Base::Base;
};

// Index of a property in a prefab property set; 0 names no property.
struct PropertyId {
  std::uint32_t m_Index = 0;
  friend bool operator==(PropertyId, PropertyId) = default;
};

}  // namespace cbs::prop
