#pragma once
// A field declared by prefab data rather than by the compiled class: the value is not a member
// of the reflected object but a T at a byte offset inside one of its sub-objects (on entities
// the properties container, id 9999). Only Get, Set and GetProperty are redirected, so every
// generic service of the typed base (text, binary, document, copy, compare) works unchanged.
// One descriptor serves every object of its class and never owns a value.
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/mtx.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtrContainer.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ClassWriterCompare.h"

namespace rtti {
// Sub-object id of an entity's properties container.
inline constexpr unsigned kPropertiesContainerSubObject = 9999;
// Sub-object id that names no sub-object.
inline constexpr unsigned kNoSubObject = 0xFFFFFFFFu;
namespace detail {
// The error of an external field image that ends before its location.
void LogShortExternalFieldImage(const char* fieldName, unsigned blockClassId);
// The value parameter of Base's Set: Base::SetArg where the family names it, else small
// trivially copyable values by value and the rest by constant reference.
template <class Base, class T, class = void>
struct ExternalSetArg {
  using type = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 16, T, const T&>;
};
template <class Base, class T>
struct ExternalSetArg<Base, T, std::void_t<typename Base::SetArg>> {
  using type = typename Base::SetArg;
};
}  // namespace detail
}  // namespace rtti

template <class T, class Base>
class CExternalRTTIField : public Base {
 public:
  using SetArg = typename rtti::detail::ExternalSetArg<Base, T>::type;

  CExternalRTTIField(unsigned subObjectId, unsigned valueOffset)
      : m_SubObject(subObjectId), m_Offset(valueOffset) {}
  // Rebuilds a stored descriptor: the base's members, then V4 sub-object id and V4 value
  // offset. A block that ends first logs an error and leaves both 0.
  explicit CExternalRTTIField(ClassReaderResolve const& image) : Base(image), m_SubObject(0), m_Offset(0) {
    std::uint32_t subObject = 0;
    std::uint32_t offset = 0;
    if (image.ReadU32(subObject) && image.ReadU32(offset)) {
      m_SubObject = subObject;
      m_Offset = offset;
    } else {
      rtti::detail::LogShortExternalFieldImage(this->GetName(), image.GetClassId());
    }
  }
  CExternalRTTIField(const CExternalRTTIField&) = default;

  unsigned GetSubObjectId() const { return m_SubObject; }
  unsigned GetValueOffset() const { return m_Offset; }

  // The property object wrapping the value (it starts one pointer, or 16 bytes for the
  // 16-byte aligned matrices, before the value); null without the property flag or when the
  // object has no such sub-object.
  cbs::prop::IProperty* GetProperty(const CRTTIObject* obj) const override {
    if (!this->IsProperty()) return nullptr;
    const char* value = ValueAddress(obj);
    if (!value) return nullptr;
    constexpr unsigned kHeader = (std::is_same_v<T, mtx34> || std::is_same_v<T, mtx44>) ? 16u : 8u;
    return reinterpret_cast<cbs::prop::IProperty*>(const_cast<char*>(value - kHeader));
  }

  // The base's report, the type line when the dynamic types differ, then the location
  // (sub-object id, offset) unless the other field is no external field of this kind.
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override {
    kvl::string_base<char> report = Base::ClassWriterCompare(lhsClass, rhsClass, other);
    if (typeid(*this) != typeid(other)) {
      const char* lhsType = typeid(*this).name();
      const char* rhsType = typeid(other).name();
      kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsType, rhsType));
    }
    const auto* same = dynamic_cast<const CExternalRTTIField*>(&other);
    if (!same) {
      kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args("CExternalRTTIField"));
      return report;
    }
    rtti::cwc::CompareValue(report, "m_SubObject", m_SubObject, same->m_SubObject);
    rtti::cwc::CompareValue(report, "m_Offset", m_Offset, same->m_Offset);
    return report;
  }

  // An object without the sub-object leaves `out` unchanged.
  void Get(const CRTTIObject* obj, T& out) const override {
    if (const char* value = ValueAddress(obj)) out = *reinterpret_cast<const T*>(value);
  }

  // No clamping and no change notification (callers that need them apply them); an object
  // without the sub-object ignores the write.
  void Set(CRTTIObject* obj, SetArg value) const override {
    char* address = const_cast<char*>(ValueAddress(obj));
    if (!address) return;
    T& stored = *reinterpret_cast<T*>(address);
    if constexpr (std::is_same_v<SetArg, kvl::string_const<char>>)
      stored = kvl::string_base<char>(value.c_str());
    else
      stored = value;
  }

 protected:
  // Start of the stored value, or null when the object hands out no sub-object for the id.
  const char* ValueAddress(const CRTTIObject* obj) const {
    const CRTTIObject* sub = obj ? obj->GetSubObject(m_SubObject) : nullptr;
    return sub ? reinterpret_cast<const char*>(sub) + m_Offset : nullptr;
  }

 private:
  unsigned m_SubObject;
  unsigned m_Offset;
};

// A prefab-declared text: buffer form is the text and its NUL.
class CExternalRTTIFieldString : public CExternalRTTIField<kvl::string_base<char>, CRTTIFieldString> {
 public:
  using CExternalRTTIField::CExternalRTTIField;

  // Text and NUL; 0 with nothing written when `capacity` is smaller.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    const char* value = ValueAddress(obj);
    if (!value) return 0;
    return rtti::detail::StringToBuffer(*reinterpret_cast<const kvl::string_base<char>*>(value), out, capacity);
  }
  // Reads up to the first NUL; answers length + 1 (1 for a null buffer).
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    kvl::string_base<char> text;
    const int used = rtti::detail::StringFromBuffer(in, text);
    if (char* value = const_cast<char*>(ValueAddress(obj))) *reinterpret_cast<kvl::string_base<char>*>(value) = text;
    return used;
  }
  // 1 when the object holds no sub-object for the id.
  int GetBufferDataSize(const CRTTIObject* obj) const override {
    const char* value = ValueAddress(obj);
    return value ? static_cast<int>(reinterpret_cast<const kvl::string_base<char>*>(value)->length()) + 1 : 1;
  }
};

// A prefab-declared pooled text: buffer form as the plain text; equal texts share one pooled
// string after reading.
class CExternalRTTIFieldPString : public CExternalRTTIField<kvl::pstring, CRTTIFieldPString> {
 public:
  using CExternalRTTIField::CExternalRTTIField;

  // Text and NUL; 0 with nothing written when `capacity` is smaller.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    const char* value = ValueAddress(obj);
    if (!value) return 0;
    const kvl::pstring& text = *reinterpret_cast<const kvl::pstring*>(value);
    const int need = static_cast<int>(text.length()) + 1;
    if (capacity < need) return 0;
    std::memcpy(out, text.c_str(), text.length());
    out[text.length()] = '\0';
    return need;
  }
  // Reads up to the first NUL; answers length + 1 (1 for a null buffer).
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    const kvl::pstring text(in ? in : "");
    if (char* value = const_cast<char*>(ValueAddress(obj))) *reinterpret_cast<kvl::pstring*>(value) = text;
    return static_cast<int>(text.length()) + 1;
  }
  // 1 when the object holds no sub-object for the id.
  int GetBufferDataSize(const CRTTIObject* obj) const override {
    const char* value = ValueAddress(obj);
    return value ? static_cast<int>(reinterpret_cast<const kvl::pstring*>(value)->length()) + 1 : 1;
  }
};

// A prefab-declared entity pointer; no buffer form (the base's buffer operations answer 0).
class CExternalRTTIFieldEntityPtr : public CExternalRTTIField<cbs::CEntityPointer, CRTTIFieldEntityPtr> {
 public:
  using CExternalRTTIField::CExternalRTTIField;
};

// A prefab-declared list of entity pointers; no buffer form: every buffer operation answers 0
// and leaves the value alone.
class CExternalRTTIFieldEntityPtrVector
    : public CExternalRTTIField<CRTTIFieldEntityPtrContainer::List, CRTTIFieldEntityPtrContainer> {
 public:
  using CExternalRTTIField::CExternalRTTIField;

  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
};

// A prefab-declared object pointer; no buffer form (the base's buffer operations answer 0).
class CExternalRTTIFieldObjPtr : public CExternalRTTIField<rtti::ObjPtr, CRTTIFieldObjPtr> {
 public:
  using CExternalRTTIField::CExternalRTTIField;
};

// A prefab-declared list of object pointers; no buffer form: every buffer operation answers 0
// and leaves the value alone.
class CExternalRTTIFieldObjPtrVector
    : public CExternalRTTIField<CRTTIFieldObjPtrContainer::List, CRTTIFieldObjPtrContainer> {
 public:
  using CExternalRTTIField::CExternalRTTIField;

  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
};
