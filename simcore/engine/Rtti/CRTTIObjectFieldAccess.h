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
template <class T>
class CRTTIFieldVectorTyped;
class CRTTIFieldStringVector;
class CRTTIFieldPStringVector;
class CRTTIFieldEmbeddedObject;
class CRTTIFieldEmbeddedObjectContainer;
class CEmbeddedObject;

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

// X(Name, element type, inline capacity): the list fields; the list type is the vector field's
// value (checked against rtti::VectorFieldValue in CRTTIObjectFieldAccess.cpp).
#define QE_RTTI_OBJECT_VECTOR_ACCESS(X)                                                             \
  X(BoolVector, bool, 8) X(CharVector, char, 8) X(UCharVector, unsigned char, 8)                     \
  X(ShortVector, short, 4) X(UShortVector, unsigned short, 4) X(IntVector, int, 2)                   \
  X(UIntVector, unsigned int, 2) X(Int64Vector, long long, 1) X(UInt64Vector, unsigned long long, 1) \
  X(FloatVector, float, 2) X(DoubleVector, double, 1) X(Vec2Vector, vec2, 1) X(Vec3Vector, vec3, 0)  \
  X(Vec4Vector, vec4, 0) X(QuatVector, quat, 0) X(Mtx34Vector, mtx34, 0) X(Mtx44Vector, mtx44, 0)    \
  X(AABBVector, aabb, 0)

#define QE_RTTI_OBJECT_DECLARE_VECTOR_ACCESS(Name, T, N)                                                        \
  const CRTTIFieldVectorTyped<T>* GetField##Name(                                                               \
      kvl::string_const<char> name, kvl::vector<T, kvl::vector_allocators::heap_allocator<T>, N>& out) const;  \
  const CRTTIFieldVectorTyped<T>* SetField##Name(                                                               \
      kvl::string_const<char> name, const kvl::vector<T, kvl::vector_allocators::heap_allocator<T>, N>& value);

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
  const CRTTIFieldString* SetFieldString(kvl::string_const<char> name, kvl::string_const<char> value);         \
  QE_RTTI_OBJECT_VECTOR_ACCESS(QE_RTTI_OBJECT_DECLARE_VECTOR_ACCESS)                                          \
  const CRTTIFieldStringVector* GetFieldStringVector(                                                         \
      kvl::string_const<char> name,                                                                           \
      kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>& out) const; \
  const CRTTIFieldStringVector* SetFieldStringVector(                                                         \
      kvl::string_const<char> name,                                                                           \
      const kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>& value); \
  const CRTTIFieldPStringVector* GetFieldPStringVector(kvl::string_const<char> name,                          \
                                                       kvl::vector<kvl::pstring>& out) const;                 \
  const CRTTIFieldPStringVector* SetFieldPStringVector(kvl::string_const<char> name,                          \
                                                       const kvl::vector<kvl::pstring>& value);               \
  /* The embedded object itself (not a copy); the setter hands the object to the field. */                  \
  const CRTTIFieldEmbeddedObject* GetFieldEmbeddedObject(kvl::string_const<char> name,                        \
                                                         CEmbeddedObject*& out) const;                        \
  const CRTTIFieldEmbeddedObject* SetFieldEmbeddedObject(kvl::string_const<char> name, CEmbeddedObject* value); \
  const CRTTIFieldEmbeddedObjectContainer* GetFieldEmbeddedObjectContainer(                                   \
      kvl::string_const<char> name,                                                                           \
      kvl::vector<CEmbeddedObject*, kvl::vector_allocators::heap_allocator<CEmbeddedObject*>, 1>& out) const; \
  const CRTTIFieldEmbeddedObjectContainer* SetFieldEmbeddedObjectContainer(                                   \
      kvl::string_const<char> name,                                                                           \
      const kvl::vector<CEmbeddedObject*, kvl::vector_allocators::heap_allocator<CEmbeddedObject*>, 1>& value);
