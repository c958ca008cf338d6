#pragma once
// Enum and flags fields of width T (signed char, short, int, long long). A field is both the
// accessor of a member (Get/Set, given by concrete classes) and the descriptor of its values
// (CEnumInfoT<T>). Enum values travel as entry names in text and as integers elsewhere;
// flag sets travel as decimal numbers everywhere, bits without an entry included.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/CEnumInfo.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti {

template <class T>
struct EnumFieldTraits;
template <>
struct EnumFieldTraits<signed char> {
  static constexpr ERTTIType kEnum = RTTI_TYPE_ENUM8, kFlags = RTTI_TYPE_FLAGS8;
};
template <>
struct EnumFieldTraits<short> {
  static constexpr ERTTIType kEnum = RTTI_TYPE_ENUM16, kFlags = RTTI_TYPE_FLAGS16;
};
template <>
struct EnumFieldTraits<int> {
  static constexpr ERTTIType kEnum = RTTI_TYPE_ENUM, kFlags = RTTI_TYPE_FLAGS;
};
template <>
struct EnumFieldTraits<long long> {
  static constexpr ERTTIType kEnum = RTTI_TYPE_ENUM64, kFlags = RTTI_TYPE_FLAGS64;
};

// Default editor flags: a combo box for enums, an expandable edit box for flags.
inline constexpr ERTTIEditFlags kEnumFieldEditFlags = editflags::kCombo;
inline constexpr ERTTIEditFlags kFlagsFieldEditFlags = editflags::kEdit | 0x2000;

}  // namespace rtti

// One value of the entry list; text is the entry's short name ("undefined" for a value
// without entry, and an unknown name reads as no change).
template <class T>
class CRTTIFieldEnumT : public CRTTIField, public CEnumInfoT<T> {
 public:
  using ValueType = T;
  using SetArg = T;

  CRTTIFieldEnumT();
  CRTTIFieldEnumT(const CRTTIFieldEnumT& other) : CRTTIField(other), CEnumInfoT<T>(other) {}
  // Rebuilds a stored descriptor: the field's members, then the entry list (CEnumInfoT).
  explicit CRTTIFieldEnumT(ClassReaderResolve const& image) : CRTTIField(image), CEnumInfoT<T>(image) {}

  kvl::pstring GetSubtype() const override { return this->m_EnumName; }
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // Sets the value only when the text names an entry.
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // Reads the value's bytes; a file that ends early logs an error and leaves the field as is.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // 0 (nothing written) when `capacity` is below the width.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject*) const override { return static_cast<int>(sizeof(T)); }
  int FromBufferToDom(dom::IWriter& out, const char* in) const override;
  void WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const override;
  // A missing or non-numeric element 1 logs an error and leaves the field as is.
  void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const override;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
  // A new virtual field of this kind with a copy of the entries, the name bound by lookup;
  // owned by the caller, null when out of memory.
  CRTTIField* CreateVirtualField() const override;

  // The short name of the first entry with this value; "undefined" when none.
  virtual kvl::string_base<char> ConvertToString(T value);
  // The value of the entry named `text`; false (out unchanged) when none.
  virtual bool ConvertFromString(const char* text, T& out) const;
  virtual void Get(const CRTTIObject* obj, T& out) const = 0;
  virtual void Set(CRTTIObject* obj, T value) const = 0;
};

// A bit set over the entry list; text is the signed decimal of the whole value.
template <class T>
class CRTTIFieldFlagsT : public CRTTIField, public CEnumInfoT<T> {
 public:
  using ValueType = T;
  using SetArg = T;

  CRTTIFieldFlagsT();
  CRTTIFieldFlagsT(const CRTTIFieldFlagsT& other) : CRTTIField(other), CEnumInfoT<T>(other), m_Mask(other.m_Mask) {}
  // Rebuilds a stored descriptor: the field's members, the entry list, then the mask (a value
  // of T's width; all bits when the block ends first).
  explicit CRTTIFieldFlagsT(ClassReaderResolve const& image);

  kvl::pstring GetSubtype() const override { return this->m_EnumName; }
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // Always sets: text without digits reads as 0.
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // Reads the value's bytes; a file that ends early logs an error and leaves the field as is.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  // 0 (nothing written) when `capacity` is below the width.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject*) const override { return static_cast<int>(sizeof(T)); }
  int FromBufferToDom(dom::IWriter& out, const char* in) const override;
  void WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const override;
  // A missing or non-numeric element 1 logs an error and leaves the field as is.
  void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const override;
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override;
  // A new virtual field of this kind with a copy of the entries, the name bound by lookup and the
  // mask; owned by the caller, null when out of memory.
  CRTTIField* CreateVirtualField() const override;

  // The value as a signed decimal.
  virtual kvl::string_base<char> ConvertToString(T value);
  // Reads an unsigned decimal of T's width ("-" wraps as in the C library); always true.
  virtual bool ConvertFromString(const char* text, T& out) const;
  virtual void Get(const CRTTIObject* obj, T& out) const = 0;
  virtual void Set(CRTTIObject* obj, T value) const = 0;
  // Bits the value may take; read by preset code only (conversions ignore it).
  virtual void SetMask(T mask) const { m_Mask = mask; }
  virtual T GetMask() const { return m_Mask; }

 protected:
  mutable T m_Mask = static_cast<T>(-1);
};

// Enum field of a member of type E (narrower than T allowed) at a byte offset in the holder,
// with optional accessors: the setter runs first and the member is written only when there
// is none or it answers true. The holder is the script part when the field is flagged as a
// script member (always for ScriptSide), else the engine part.
template <class E, class T, bool ScriptSide = false>
class CRTTIFieldEnumNativeBase : public CRTTIFieldEnumT<T> {
 public:
  using Getter = void (*)(const CRTTIObject* holder, E& out);
  using Setter = bool (*)(CRTTIObject* holder, const E& value);

  CRTTIFieldEnumNativeBase(int offset, Getter getter, Setter setter, const char* subtype)
      : m_Offset(offset), m_Setter(setter), m_Getter(getter) {
    this->m_Subtype = kvl::pstring(subtype ? subtype : "");
  }
  CRTTIFieldEnumNativeBase(const CRTTIFieldEnumNativeBase&) = default;

  // The component property object holding the member; null unless the field is a property.
  cbs::prop::IProperty* GetProperty(const CRTTIObject* obj) const override {
    if (!this->IsProperty() || obj == nullptr) return nullptr;
    const char* value = reinterpret_cast<const char*>(Holder(obj)) + m_Offset;
    return reinterpret_cast<cbs::prop::IProperty*>(const_cast<char*>(value) -
                                                   rtti::detail::kPropertyValueOffset<E>);
  }
  // Offset and size of the member (each written only when asked); true.
  bool GetDataRange(unsigned* offset, unsigned* size) const override {
    if (offset) *offset = static_cast<unsigned>(m_Offset);
    if (size) *size = static_cast<unsigned>(sizeof(E));
    return true;
  }
  void Get(const CRTTIObject* obj, T& out) const override {
    const CRTTIObject* holder = Holder(obj);
    E value{};
    if (m_Getter)
      m_Getter(holder, value);
    else
      std::memcpy(&value, reinterpret_cast<const char*>(holder) + m_Offset, sizeof(E));
    out = Widen(value);
  }
  void Set(CRTTIObject* obj, T value) const override {
    CRTTIObject* holder = const_cast<CRTTIObject*>(Holder(obj));
    const E narrow = Narrow(value);
    if (m_Setter && !m_Setter(holder, narrow)) return;
    std::memcpy(reinterpret_cast<char*>(holder) + m_Offset, &narrow, sizeof(E));
  }

  int GetMemberOffset() const { return m_Offset; }

 private:
  using Underlying = typename std::conditional_t<std::is_enum_v<E>, std::underlying_type<E>,
                                                 std::type_identity<E>>::type;
  // Unsigned underlying types zero-extend, signed ones sign-extend.
  static T Widen(E value) { return static_cast<T>(static_cast<Underlying>(value)); }
  static E Narrow(T value) { return static_cast<E>(static_cast<Underlying>(value)); }
  const CRTTIObject* Holder(const CRTTIObject* obj) const {
    if (ScriptSide) return obj->GetScriptRTTIObject();
    return rtti::detail::GetFieldHolder(obj, this->m_Flags);
  }

  int m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

template <class E, class T>
class CRTTIFieldEnumNative : public CRTTIFieldEnumNativeBase<E, T, false> {
 public:
  using Base = CRTTIFieldEnumNativeBase<E, T, false>;
  // Does not name or register the field: the registering code calls Initialize and
  // CRTTI::AddField, then adds entries or binds an enumeration.
  CRTTIFieldEnumNative(int offset, typename Base::Getter getter, typename Base::Setter setter, const char* subtype)
      : Base(offset, getter, setter, subtype) {}
};

template <class E, class T>
class CRTTIFieldEnumNativeScript : public CRTTIFieldEnumNativeBase<E, T, true> {
 public:
  using Base = CRTTIFieldEnumNativeBase<E, T, true>;
  CRTTIFieldEnumNativeScript(int offset, typename Base::Getter getter, typename Base::Setter setter,
                             const char* subtype)
      : Base(offset, getter, setter, subtype) {}
};

extern template class CRTTIFieldEnumT<signed char>;
extern template class CRTTIFieldEnumT<short>;
extern template class CRTTIFieldEnumT<int>;
extern template class CRTTIFieldEnumT<long long>;
extern template class CRTTIFieldFlagsT<signed char>;
extern template class CRTTIFieldFlagsT<short>;
extern template class CRTTIFieldFlagsT<int>;
extern template class CRTTIFieldFlagsT<long long>;
