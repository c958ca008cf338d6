#pragma once
// The concrete text fields: members of the engine object (…Native; the script part when the
// field carries the script-object flag) or of the script part (…NativeScript), built from
// (offset, getter, setter). They add the buffer forms that the text families leave open:
// single texts as NUL-terminated bytes (16-bit units for wide text), native lists as a
// counted list. Nothing is checked: the object must be a live instance of the owning class.
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

class CStringVariant;

class CRTTIFieldStringNative : public CRTTIFieldTypedNative<kvl::string_base<char>, CRTTIFieldString>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldStringNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {}
  CRTTIFieldStringNative(const CRTTIFieldStringNative&) = default;

  // A field for the member at `offset`, neither getter nor setter, not named or added to a
  // class; null when out of memory.
  static CRTTIFieldStringNative* Create(int offset);

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  // The text read through Get and its NUL; 0 (nothing written) when it does not fit.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // Sets the NUL-terminated text; answers length + 1.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // Stored length + 1; 1 without an object.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringRecordSize);
  }
};

class CRTTIFieldStringNativeScript
    : public CRTTIFieldTypedEngineNativeScript<kvl::string_base<char>, CRTTIFieldString>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldStringNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedEngineNativeScript(offset, getter, setter) {}
  CRTTIFieldStringNativeScript(const CRTTIFieldStringNativeScript&) = default;

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringRecordSize);
  }
};

// A script member holding a CStringVariant: the text is the variant's, and writes go
// through CStringVariant::SetValue so its proxy follows.
class CRTTIFieldStringVariantNativeScript : public CRTTIFieldStringNativeScript {
 public:
  explicit CRTTIFieldStringVariantNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr);
  CRTTIFieldStringVariantNativeScript(const CRTTIFieldStringVariantNativeScript&) = default;

  CStringVariant& GetFieldVariant(CRTTIObject* obj) const;
  const CStringVariant& GetFieldVariant(const CRTTIObject* obj) const;

  void Get(const CRTTIObject* obj, kvl::string_base<char>& out) const override;
  void Set(CRTTIObject* obj, kvl::string_const<char> value) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // The member is a variant, not a plain value: no raw range, no property.
  bool GetDataRange(unsigned*, unsigned*) const override { return false; }
  cbs::prop::IProperty* GetProperty(const CRTTIObject*) const override { return nullptr; }
};

class CRTTIFieldPStringNative : public CRTTIFieldTypedNative<kvl::pstring, CRTTIFieldPString>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldPStringNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {}
  CRTTIFieldPStringNative(const CRTTIFieldPStringNative&) = default;

  // Through the text Get / Set; 0 when the text does not fit.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringRecordSize);
  }
};

class CRTTIFieldPStringNativeScript : public CRTTIFieldTypedEngineNativeScript<kvl::pstring, CRTTIFieldPString>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldPStringNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedEngineNativeScript(offset, getter, setter) {}
  CRTTIFieldPStringNativeScript(const CRTTIFieldPStringNativeScript&) = default;

  // On the stored handle directly (the getter and setter are not called).
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringRecordSize);
  }
};

class CRTTIFieldWStringNative : public CRTTIFieldTypedNative<rtti::WString, CRTTIFieldWString>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldWStringNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {}
  CRTTIFieldWStringNative(const CRTTIFieldWStringNative&) = default;

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  // 16-bit units and a 16-bit NUL; 0 when they do not fit.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // 2 * (stored length + 1); 2 without an object.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::WStringRecordSize);
  }
};

class CRTTIFieldWStringNativeScript : public CRTTIFieldTypedEngineNativeScript<rtti::WString, CRTTIFieldWString>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldWStringNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedEngineNativeScript(offset, getter, setter) {}
  CRTTIFieldWStringNativeScript(const CRTTIFieldWStringNativeScript&) = default;

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::WStringRecordSize);
  }
};

class CRTTIFieldStringVectorNative : public CRTTIFieldTypedNative<rtti::StringVector, CRTTIFieldStringVector>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldStringVectorNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {}
  CRTTIFieldStringVectorNative(const CRTTIFieldStringVectorNative&) = default;

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  // Counted list of the stored vector; 0 when the capacity runs out.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // Replaces the stored vector (the setter is not called); answers the bytes read.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringListRecordSize);
  }
};

class CRTTIFieldStringVectorNativeScript
    : public CRTTIFieldTypedEngineNativeScript<rtti::StringVector, CRTTIFieldStringVector> {
 public:
  explicit CRTTIFieldStringVectorNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedEngineNativeScript(offset, getter, setter) {}
  CRTTIFieldStringVectorNativeScript(const CRTTIFieldStringVectorNativeScript&) = default;
};

class CRTTIFieldWStringVectorNativeScript
    : public CRTTIFieldTypedEngineNativeScript<rtti::WStringVector, CRTTIFieldWStringVector> {
 public:
  explicit CRTTIFieldWStringVectorNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedEngineNativeScript(offset, getter, setter) {}
  CRTTIFieldWStringVectorNativeScript(const CRTTIFieldWStringVectorNativeScript&) = default;
};

class CRTTIFieldPStringVectorNative : public CRTTIFieldTypedNative<rtti::PStringVector, CRTTIFieldPStringVector>, public rtti::IBoundedBufferField {
 public:
  explicit CRTTIFieldPStringVectorNative(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedNative(offset, getter, setter) {}
  CRTTIFieldPStringVectorNative(const CRTTIFieldPStringVectorNative&) = default;

  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // FromBuffer after checking that the record lies within `available`; -1 (logged) if not.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override {
    return rtti::detail::BoundedStringFromBuffer(*this, obj, in, available, &rtti::detail::StringListRecordSize);
  }
};

class CRTTIFieldPStringVectorNativeScript
    : public CRTTIFieldTypedEngineNativeScript<rtti::PStringVector, CRTTIFieldPStringVector> {
 public:
  explicit CRTTIFieldPStringVectorNativeScript(int offset, Getter getter = nullptr, Setter setter = nullptr)
      : CRTTIFieldTypedEngineNativeScript(offset, getter, setter) {}
  CRTTIFieldPStringVectorNativeScript(const CRTTIFieldPStringVectorNativeScript&) = default;
};

extern template class CRTTIFieldTypedNative<kvl::string_base<char>, CRTTIFieldString>;
extern template class CRTTIFieldTypedNative<kvl::pstring, CRTTIFieldPString>;
extern template class CRTTIFieldTypedNative<rtti::WString, CRTTIFieldWString>;
extern template class CRTTIFieldTypedNative<rtti::StringVector, CRTTIFieldStringVector>;
extern template class CRTTIFieldTypedNative<rtti::PStringVector, CRTTIFieldPStringVector>;
extern template class CRTTIFieldTypedEngineNativeScript<kvl::string_base<char>, CRTTIFieldString>;
extern template class CRTTIFieldTypedEngineNativeScript<kvl::pstring, CRTTIFieldPString>;
extern template class CRTTIFieldTypedEngineNativeScript<rtti::WString, CRTTIFieldWString>;
extern template class CRTTIFieldTypedEngineNativeScript<rtti::StringVector, CRTTIFieldStringVector>;
extern template class CRTTIFieldTypedEngineNativeScript<rtti::WStringVector, CRTTIFieldWStringVector>;
extern template class CRTTIFieldTypedEngineNativeScript<rtti::PStringVector, CRTTIFieldPStringVector>;
extern template class CRTTIFieldDummyTypedEngineNativeScript<kvl::string_base<char>, CRTTIFieldString>;
extern template class CRTTIFieldDummyTypedEngineNativeScript<rtti::WString, CRTTIFieldWString>;
