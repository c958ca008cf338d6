#pragma once
// Name-based field access of CRTTIObject, declared inside the class through
// QE_RTTI_OBJECT_FIELD_ACCESS_DECLS (bodies in CRTTIObjectFieldAccess.cpp). The getters and
// setters find the field with the class's FindField; when found they call the field's typed
// Get/Set and return the field as its typed descriptor, otherwise they return null and
// leave `out` (and the object) untouched. A field of another value type than asked for
// also gives null, so a getter never writes more than the requested type.
#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

struct vec2;
struct vec3;
struct vec4;
struct quat;
struct mtx34;
struct mtx44;
struct aabb;
struct uint4;
class CTag;
class CRTTIField;
class CRTTIFieldString;
class CRTTIFieldPString;
class CRTTIFieldUserData;
class CRTTIFieldSkinTags;
class CRTTIFieldTag;
template <class T>
class CRTTIFieldTyped;
template <class T>
class CRTTIFieldEnumT;
template <class T>
class CRTTIFieldFlagsT;

// X(Name, value type, descriptor type)
#define QE_RTTI_OBJECT_TYPED_ACCESS(X)                                                                \
  X(Bool, bool, CRTTIFieldTyped<bool>) X(Char, char, CRTTIFieldTyped<char>)                           \
  X(UChar, unsigned char, CRTTIFieldTyped<unsigned char>) X(Short, short, CRTTIFieldTyped<short>)     \
  X(UShort, unsigned short, CRTTIFieldTyped<unsigned short>) X(Int, int, CRTTIFieldTyped<int>)        \
  X(UInt, unsigned int, CRTTIFieldTyped<unsigned int>) X(Int64, long long, CRTTIFieldTyped<long long>) \
  X(UInt64, unsigned long long, CRTTIFieldTyped<unsigned long long>)                                  \
  X(Float, float, CRTTIFieldTyped<float>) X(Double, double, CRTTIFieldTyped<double>)                  \
  X(Vec2, vec2, CRTTIFieldTyped<vec2>) X(Vec3, vec3, CRTTIFieldTyped<vec3>)                           \
  X(Vec4, vec4, CRTTIFieldTyped<vec4>) X(Quat, quat, CRTTIFieldTyped<quat>)                           \
  X(Mtx34, mtx34, CRTTIFieldTyped<mtx34>) X(Mtx44, mtx44, CRTTIFieldTyped<mtx44>)                     \
  X(AABB, aabb, CRTTIFieldTyped<aabb>) X(Enum8, signed char, CRTTIFieldEnumT<signed char>)            \
  X(Enum16, short, CRTTIFieldEnumT<short>) X(Enum, int, CRTTIFieldEnumT<int>)                         \
  X(Enum64, long long, CRTTIFieldEnumT<long long>) X(Flags8, signed char, CRTTIFieldFlagsT<signed char>) \
  X(Flags16, short, CRTTIFieldFlagsT<short>) X(Flags, int, CRTTIFieldFlagsT<int>)                     \
  X(Flags64, long long, CRTTIFieldFlagsT<long long>) X(PString, kvl::pstring, CRTTIFieldPString)      \
  X(UserData, uint4, CRTTIFieldUserData) X(SkinTags, long long, CRTTIFieldSkinTags) X(Tag, CTag, CRTTIFieldTag)

#define QE_RTTI_OBJECT_DECLARE_TYPED_ACCESS(Name, T, Field)                       \
  const Field* GetField##Name(kvl::string_const<char> name, T& out) const; \
  const Field* SetField##Name(kvl::string_const<char> name, const T& value);

#define QE_RTTI_OBJECT_FIELD_ACCESS_DECLS                                                                    \
 public:                                                                                                     \
  /* The class's field of that name; null when there is none. */                                            \
  const CRTTIField* FindField(const char* name) const;                                                       \
  const CRTTIField* FindField(kvl::string_view_base<char> name) const;                                       \
  const CRTTIField* FindFieldPString(const kvl::pstring& name) const;                                        \
  /* Current name first, then a former name; null for a null or empty name. */                              \
  const CRTTIField* FindFieldIncludingAliases(const char* name) const;                                       \
  const CRTTIField* FindFieldIncludingAliases(kvl::string_view_base<char> name) const;                       \
  /* The class's field, else a dynamic field of this object of that name; null when none. */               \
  const CRTTIField* FindFieldDynamic(const kvl::pstring& name) const;                                        \
  const CRTTIField* FindFieldDynamic(const char* name) const;                                                \
  const CRTTIField* FindFieldDynamic(kvl::string_view_base<char> name) const;                                \
  /* The object's own dynamic field of that interned name; null here. */                                   \
  virtual const CRTTIField* FindInDynamicFields(const kvl::pstring& name) const;                             \
  /* Appends the object's dynamic fields; none here. */                                                     \
  virtual void GetDynamicFields(kvl::vector<const CRTTIField*>& out) const;                                  \
  /* (this, this class's field `name` or null); `field` is not used here. */                                \
  virtual kvl::pair<CRTTIObject*, const CRTTIField*> FindConnectedField(const CRTTIField* field,             \
                                                                         kvl::string_const<char> name);      \
  /* Replaces `out` with the class's own fields (not the bases'), then the dynamic fields. */               \
  void GetLocalFields(kvl::vector<const CRTTIField*>& out) const;                                            \
  /* Appends the fields of the whole class chain, then the dynamic fields. */                               \
  void GetAllLocalFields(kvl::vector<const CRTTIField*>& out) const;                                         \
  /* The dynamic reflected object's answer; true (every field changed) without one. */                      \
  virtual bool IsFieldChanged(const CRTTIField* field) const;                                                \
  /* Forwarded to the dynamic reflected object; nothing without one. */                                     \
  virtual void SetFieldChangedFlag(const CRTTIField* field, bool changed);                                   \
  QE_RTTI_OBJECT_TYPED_ACCESS(QE_RTTI_OBJECT_DECLARE_TYPED_ACCESS)                                           \
  /* The string field's value; null (out untouched) when there is no such string field. */                  \
  const CRTTIFieldString* GetFieldString(kvl::string_const<char> name, kvl::string_base<char>& out) const;  \
  const CRTTIFieldString* SetFieldString(kvl::string_const<char> name, kvl::string_const<char> value);
