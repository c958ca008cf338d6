#pragma once
// Dynamic fields: fields of the ordinary families that keep no value. Every Get and Set asks
// the object for its dynamic object and forwards to the typed operation of that store, keyed
// by the field's name; every other form (text, buffer, file, document, entries) comes from
// the family through Get and Set. A null object, an object without a dynamic object, or a
// store that does not know the name changes nothing and leaves the output as it was.
// The fields carry no per-object data, so one descriptor serves every object of its class.
#include <cstring>

#include "simcore/engine/Gui/CRTTIFieldGuiColor.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CDynamicRTTIObject.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldSkinTags.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldTag.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldUserData.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti::detail {

// The object's dynamic store; null for a null object or one without a store.
inline const IDynamicRTTIObject* DynamicObjectOf(const CRTTIObject* obj) {
  return obj ? obj->GetDynamicRTTIObject() : nullptr;
}
inline IDynamicRTTIObject* DynamicObjectOf(CRTTIObject* obj) { return obj ? obj->GetDynamicRTTIObject() : nullptr; }

}  // namespace rtti::detail

// A typed value field of T read with `Getter` and written with `Setter` of the store.
#define QE_RTTI_DYNAMIC_TYPED_FIELD(Name, T, Getter, Setter)                                \
  class Name : public CRTTIFieldTyped<T> {                                                  \
   public:                                                                                  \
    void Get(const CRTTIObject* obj, T& out) const override {                               \
      if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj))             \
        out = static_cast<T>(store->Getter(GetName()));                                     \
    }                                                                                       \
    void Set(CRTTIObject* obj, SetArg value) const override {                               \
      if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->Setter(GetName(), value); \
    }                                                                                       \
  };
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldBool, bool, GetBool, SetBool)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldInt, int, GetInt, SetInt)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldUInt, unsigned int, GetUInt, SetUInt)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldUInt64, unsigned long long, GetUInt64, SetUInt64)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldFloat, float, GetFloat, SetFloat)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldVec2, vec2, GetVec2, SetVec2)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldVec3, vec3, GetVec3, SetVec3)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldVec4, vec4, GetVec4, SetVec4)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldMtx34, mtx34, GetMtx34, SetMtx34)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldMtx44, mtx44, GetMtx44, SetMtx44)
QE_RTTI_DYNAMIC_TYPED_FIELD(CDynamicRTTIFieldAABB, aabb, GetAABB, SetAABB)
#undef QE_RTTI_DYNAMIC_TYPED_FIELD

// Stored as a float: widened on get, rounded to float on set.
class CDynamicRTTIFieldDouble : public CRTTIFieldTyped<double> {
 public:
  void Get(const CRTTIObject* obj, double& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) out = store->GetFloat(GetName());
  }
  void Set(CRTTIObject* obj, double value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj))
      store->SetFloat(GetName(), static_cast<float>(value));
  }
};

class CDynamicRTTIFieldQuat : public CRTTIFieldTyped<quat> {
 public:
  // The store's quaternion getter is not const (owners may normalise on read).
  void Get(const CRTTIObject* obj, quat& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj))
      out = const_cast<IDynamicRTTIObject*>(store)->GetQuat(GetName());
  }
  void Set(CRTTIObject* obj, const quat& value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetQuat(GetName(), value);
  }
};

// A vector field of T whose whole value goes through the store's container operations.
#define QE_RTTI_DYNAMIC_VECTOR_FIELD(Name, T, Getter, Setter)                                   \
  class Name : public CRTTIFieldVectorTyped<T> {                                                \
   public:                                                                                      \
    void Get(const CRTTIObject* obj, VectorType& out) const override {                          \
      if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->Getter(GetName(), out); \
    }                                                                                           \
    void Set(CRTTIObject* obj, const VectorType& value) const override {                        \
      if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->Setter(GetName(), value); \
    }                                                                                           \
  };
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldBoolVector, bool, GetBoolVector, SetBoolVector)
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldIntVector, int, GetIntVector, SetIntVector)
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldFloatVector, float, GetFloatVector, SetFloatVector)
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldVec2Vector, vec2, GetVec2Vector, SetVec2Vector)
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldVec3Vector, vec3, GetVec3Vector, SetVec3Vector)
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldVec4Vector, vec4, GetVec4Vector, SetVec4Vector)
QE_RTTI_DYNAMIC_VECTOR_FIELD(CDynamicRTTIFieldMtx44Vector, mtx44, GetMtx44Vector, SetMtx44Vector)
#undef QE_RTTI_DYNAMIC_VECTOR_FIELD

// Text through GetString/SetString. Buffer form: the text and its terminator.
class CDynamicRTTIFieldString : public CRTTIFieldString, public rtti::IBoundedBufferField {
 public:
  void Get(const CRTTIObject* obj, kvl::string_base<char>& out) const override;
  void Set(CRTTIObject* obj, kvl::string_const<char> value) const override;
  // Length + 1; 0 without store or text, or when `capacity` is below length + 1.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // Hands the terminated text to the store; length + 1, 0 without store.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // Length + 1; 1 without store or text.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // As FromBuffer; -1 (error logged, nothing stored) when no terminator lies within
  // `available` bytes.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override;
};

// Wide text through GetWString/SetWString. Buffer form: 16-bit units and terminator.
class CDynamicRTTIFieldWString : public CRTTIFieldWString, public rtti::IBoundedBufferField {
 public:
  void Get(const CRTTIObject* obj, rtti::WString& out) const override;
  void Set(CRTTIObject* obj, kvl::string_const<wchar16> value) const override;
  // (length + 1) * 2; 0 without store or text, or when `capacity` is too small.
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override;
  // (length + 1) * 2; 0 without store.
  int FromBuffer(CRTTIObject* obj, const char* in) const override;
  // (length + 1) * 2; 2 without store or text.
  int GetBufferDataSize(const CRTTIObject* obj) const override;
  // As FromBuffer; -1 (error logged, nothing stored) when no terminator lies within
  // `available` bytes.
  int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const override;
};

// One tag through GetTag/SetTag.
class CDynamicRTTIFieldTag : public CRTTIFieldTag {
 public:
  void Get(const CRTTIObject* obj, CTag& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) out = store->GetTag(GetName());
  }
  void Set(CRTTIObject* obj, const CTag& value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetTag(GetName(), value);
  }
};

// GUI colour through GetGuiColor/SetGuiColor (kind 45, editor flag EDIT); the optional
// resolver reads colour names. No buffer form: all three operations answer 0.
class CDynamicRTTIFieldGuiColor : public gui::CRTTIFieldGuiColor {
 public:
  explicit CDynamicRTTIFieldGuiColor(TextConverter resolver = nullptr) : CRTTIFieldGuiColor(resolver) {
    m_EditFlags = rtti::editflags::kEdit;
  }
  void Get(const CRTTIObject* obj, gui::Color& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) out = store->GetGuiColor(GetName());
  }
  void Set(CRTTIObject* obj, const gui::Color& value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetGuiColor(GetName(), value);
  }
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
};

// Skin tag mask through GetSkinTags/SetSkinTags.
class CDynamicRTTIFieldSkinTags : public CRTTIFieldSkinTags {
 public:
  void Get(const CRTTIObject* obj, long long& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) out = store->GetSkinTags(GetName());
  }
  void Set(CRTTIObject* obj, long long value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetSkinTags(GetName(), value);
  }
};

// User-data block through GetUserData/SetUserData; the store also names its layouts.
class CDynamicRTTIFieldUserData : public CRTTIFieldUserData {
 public:
  void Get(const CRTTIObject* obj, uint4& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->GetUserData(GetName(), out);
  }
  void Set(CRTTIObject* obj, const uint4& value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetUserData(GetName(), value);
  }
  // Nothing without object or store.
  void GetUserDataLayoutIds(const CRTTIObject* obj, kvl::vector<unsigned char>& ids) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->GetUserDataLayoutIds(*this, ids);
  }
};

// String vectors: the store owns the value and the whole buffer form (its layout is the
// owner's); without a store every buffer operation answers 0.
#define QE_RTTI_DYNAMIC_STRING_VECTOR_FIELD(Name, Base, V, Getter, Setter)                         \
  class Name : public Base {                                                                      \
   public:                                                                                        \
    void Get(const CRTTIObject* obj, V& out) const override {                                     \
      if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->Getter(GetName(), out); \
    }                                                                                             \
    void Set(CRTTIObject* obj, const V& value) const override {                                   \
      if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->Setter(GetName(), value); \
    }                                                                                             \
    int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {                \
      const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);                       \
      return store ? store->ToBuffer(GetName(), out, capacity) : 0;                               \
    }                                                                                             \
    int FromBuffer(CRTTIObject* obj, const char* in) const override {                             \
      const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);                       \
      return store ? store->FromBuffer(GetName(), in) : 0;                                        \
    }                                                                                             \
    int GetBufferDataSize(const CRTTIObject* obj) const override {                                \
      const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);                       \
      return store ? store->GetBufferDataSize(GetName()) : 0;                                     \
    }                                                                                             \
  };
QE_RTTI_DYNAMIC_STRING_VECTOR_FIELD(CDynamicRTTIFieldStringVector, CRTTIFieldStringVector, rtti::StringVector,
                                    GetStringVector, SetStringVector)
QE_RTTI_DYNAMIC_STRING_VECTOR_FIELD(CDynamicRTTIFieldWStringVector, CRTTIFieldWStringVector, rtti::WStringVector,
                                    GetWStringVector, SetWStringVector)
QE_RTTI_DYNAMIC_STRING_VECTOR_FIELD(CDynamicRTTIFieldPStringVector, CRTTIFieldPStringVector, rtti::PStringVector,
                                    GetPStringVector, SetPStringVector)
#undef QE_RTTI_DYNAMIC_STRING_VECTOR_FIELD

// Script object pointer through GetPtr/SetPtr.
class CDynamicRTTIFieldPtr : public CRTTIFieldPtr {
 public:
  explicit CDynamicRTTIFieldPtr(const CRTTI* ptrClass) : CRTTIFieldPtr(ptrClass) {}
  void Get(const CRTTIObject* obj, IGSObject*& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) out = store->GetPtr(GetName());
  }
  void Set(CRTTIObject* obj, IGSObject* value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetPtr(GetName(), value);
  }
};

// Reflected object pointer through GetRawPtr/SetRawPtr.
class CDynamicRTTIFieldRawPtr : public CRTTIFieldRawPtr {
 public:
  explicit CDynamicRTTIFieldRawPtr(const CRTTI* ptrClass) : CRTTIFieldRawPtr(ptrClass) {}
  void Get(const CRTTIObject* obj, CRTTIObject*& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) out = store->GetRawPtr(GetName());
  }
  void Set(CRTTIObject* obj, CRTTIObject* value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetRawPtr(GetName(), value);
  }
};

// Script object list: value, list operations and buffer form all belong to the store.
class CDynamicRTTIFieldPtrContainer : public CRTTIFieldPtrContainer {
 public:
  explicit CDynamicRTTIFieldPtrContainer(const CRTTI* ptrClass) : CRTTIFieldPtrContainer(ptrClass) {}
  void Get(const CRTTIObject* obj, List& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->GetPtrContainer(GetName(), out);
  }
  void Set(CRTTIObject* obj, const List& value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetPtrContainer(GetName(), value);
  }
  // 0 without object or store.
  int GetSize(const CRTTIObject* obj) const override {
    const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
    return store ? store->GetSize(GetName()) : 0;
  }
  void AddObject(CRTTIObject* obj, IGSObject* item) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->AddObject(GetName(), item);
  }
  void RemoveObject(CRTTIObject* obj, IGSObject* item) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->RemoveObject(GetName(), item);
  }
  void Clear(CRTTIObject* obj) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->ClearField(GetName());
  }
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
    return store ? store->ToBuffer(GetName(), out, capacity) : 0;
  }
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
    return store ? store->FromBuffer(GetName(), in) : 0;
  }
  int GetBufferDataSize(const CRTTIObject* obj) const override {
    const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj);
    return store ? store->GetBufferDataSize(GetName()) : 0;
  }
};

// Reflected object list through the store; no element creation and no buffer form.
class CDynamicRTTIFieldRawPtrContainer : public CRTTIFieldRawPtrContainer {
 public:
  explicit CDynamicRTTIFieldRawPtrContainer(const CRTTI* ptrClass) : CRTTIFieldRawPtrContainer(ptrClass) {}
  void Get(const CRTTIObject* obj, List& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->GetRawPtrContainer(GetName(), out);
  }
  void Set(CRTTIObject* obj, const List& value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetRawPtrContainer(GetName(), value);
  }
  CRTTIObject* CreateObjectAt(CRTTIObject*, unsigned) const override { return nullptr; }
  bool RemoveObjectAt(CRTTIObject*, unsigned) const override { return false; }
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
};

// Entity pointer through GetEntityPtr/SetEntityPtr.
class CDynamicRTTIFieldEntityPtr : public CRTTIFieldEntityPtr {
 public:
  void Get(const CRTTIObject* obj, cbs::CEntityPointer& out) const override {
    if (const IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->GetEntityPtr(GetName(), out);
  }
  void Set(CRTTIObject* obj, cbs::CEntityPointer value) const override {
    if (IDynamicRTTIObject* store = rtti::detail::DynamicObjectOf(obj)) store->SetEntityPtr(GetName(), value);
  }
};

// A button with no value: asks the store for nothing.
class CDynamicRTTIFieldTrigger : public CRTTIFieldTrigger {};

// Enum value of width T through GetEnum8/16/-/64 and SetEnum8/16/-/64.
template <class T>
class CDynamicRTTIFieldEnumT : public CRTTIFieldEnumT<T> {
 public:
  void Get(const CRTTIObject* obj, T& out) const override;
  void Set(CRTTIObject* obj, T value) const override;
};

// Flag set of width T through GetFlags8/16/-/64 and SetFlags8/16/-/64.
template <class T>
class CDynamicRTTIFieldFlagsT : public CRTTIFieldFlagsT<T> {
 public:
  CDynamicRTTIFieldFlagsT() = default;
  CDynamicRTTIFieldFlagsT(const CDynamicRTTIFieldFlagsT&) = default;
  CDynamicRTTIFieldFlagsT& operator=(const CDynamicRTTIFieldFlagsT& other) {
    if (this != &other) {
      CEnumInfoT<T>::operator=(other);
      this->m_Mask = other.m_Mask;
    }
    return *this;
  }
  void Get(const CRTTIObject* obj, T& out) const override;
  void Set(CRTTIObject* obj, T value) const override;
};

extern template class CDynamicRTTIFieldEnumT<signed char>;
extern template class CDynamicRTTIFieldEnumT<short>;
extern template class CDynamicRTTIFieldEnumT<int>;
extern template class CDynamicRTTIFieldEnumT<long long>;
extern template class CDynamicRTTIFieldFlagsT<signed char>;
extern template class CDynamicRTTIFieldFlagsT<short>;
extern template class CDynamicRTTIFieldFlagsT<int>;
extern template class CDynamicRTTIFieldFlagsT<long long>;
