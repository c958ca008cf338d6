#pragma once
// Type codes of reflected fields. Both names of every code are stored in documents
// (enumerator names in prefabs, short names in GUI graphs), so they never change; the
// obsolete codes stay so later codes keep their numbers.
#include <cstdint>

enum ERTTIType : std::uint16_t {
  RTTI_TYPE_VOID = 0,
  RTTI_TYPE_CHAR = 1,
  RTTI_TYPE_UCHAR = 2,
  RTTI_TYPE_SHORT = 3,
  RTTI_TYPE_USHORT = 4,
  RTTI_TYPE_INT = 5,
  RTTI_TYPE_UINT = 6,
  RTTI_TYPE_INT64 = 7,
  RTTI_TYPE_UINT64 = 8,
  RTTI_TYPE_FLOAT = 9,
  RTTI_TYPE_DOUBLE = 10,
  RTTI_TYPE_BOOL = 11,
  RTTI_TYPE_STRING = 12,
  RTTI_TYPE_VEC2 = 13,
  RTTI_TYPE_VEC3 = 14,
  RTTI_TYPE_VEC4 = 15,
  RTTI_TYPE_MTX__TO_REMOVE__ = 16,
  RTTI_TYPE_PTR = 17,
  RTTI_TYPE_PTRLIST = 18,
  RTTI_TYPE_OBJECT = 19,
  RTTI_TYPE_ENUM = 20,
  RTTI_TYPE_FLAGS = 21,
  RTTI_TYPE_PTRVECTOR = 22,
  RTTI_TYPE_RAWPTR = 23,
  RTTI_TYPE_RAWPTRLIST = 24,
  RTTI_TYPE_RAWPTRVECTOR = 25,
  RTTI_TYPE_TAG = 26,
  RTTI_TYPE_TAG_CONTAINER = 27,
  RTTI_TYPE_VECTOR__TO_REMOVE__ = 28,
  RTTI_TYPE_QUAT = 29,
  RTTI_TYPE_STRING_VECTOR = 30,
  RTTI_TYPE_STRINGENUM__TO_REMOVE = 31,
  RTTI_TYPE_MTX34 = 32,
  RTTI_TYPE_MTX44 = 33,
  RTTI_TYPE_TSTRING = 34,
  RTTI_TYPE_RAWPTR_SELECTOR = 35,
  RTTI_TYPE_TRIGGER = 36,
  RTTI_TYPE_SKIN_TAGS = 37,
  RTTI_TYPE_VEC3_VECTOR = 38,
  RTTI_TYPE_CHAR_VECTOR = 39,
  RTTI_TYPE_UCHAR_VECTOR = 40,
  RTTI_TYPE_SHORT_VECTOR = 41,
  RTTI_TYPE_USHORT_VECTOR = 42,
  RTTI_TYPE_INT_VECTOR = 43,
  RTTI_TYPE_UINT_VECTOR = 44,
  RTTI_TYPE_GUI_COLOR = 45,
  RTTI_TYPE_GUI_SYMBOL = 46,
  RTTI_TYPE_GUI_COMPONENT = 47,
  RTTI_TYPE_GUI_ELEMENT = 48,
  RTTI_TYPE_GUI_ANIMATION = 49,
  RTTI_TYPE_GUI_ANIM_HANDLE = 50,
  RTTI_TYPE_GUI_TIMER_HANDLE = 51,
  RTTI_TYPE_OBJPTR = 52,
  RTTI_TYPE_OBJPTRLIST = 53,
  RTTI_TYPE_OBJPTRVECTOR = 54,
  RTTI_TYPE_MESSAGE_PIPE_IN = 55,
  RTTI_TYPE_MESSAGE_PIPE_OUT = 56,
  RTTI_TYPE_INT64_VECTOR = 57,
  RTTI_TYPE_UINT64_VECTOR = 58,
  RTTI_TYPE_FLOAT_VECTOR = 59,
  RTTI_TYPE_DOUBLE_VECTOR = 60,
  RTTI_TYPE_BOOL_VECTOR = 61,
  RTTI_TYPE_VEC2_VECTOR = 62,
  RTTI_TYPE_VEC4_VECTOR = 63,
  RTTI_TYPE_QUAT_VECTOR = 64,
  RTTI_TYPE_MTX34_VECTOR = 65,
  RTTI_TYPE_MTX44_VECTOR = 66,
  RTTI_TYPE_ENUM_VECTOR = 67,
  RTTI_TYPE_TSTRING_VECTOR = 68,
  RTTI_TYPE_AABB = 69,
  RTTI_TYPE_AABB_VECTOR = 70,
  RTTI_TYPE_STRING_VARIANT = 71,
  RTTI_TYPE_ENTITY_PTR = 72,
  RTTI_TYPE_ENTITY_PTR_VECTOR = 73,
  RTTI_TYPE_WSTRING = 74,
  RTTI_TYPE_PI_PROPERTY = 75,
  RTTI_TYPE_PI_MESSAGE_PIPE = 76,
  RTTI_TYPE_PI_VIRTUAL_FIELD = 77,
  RTTI_TYPE_EMBEDDED_OBJECT = 78,
  RTTI_TYPE_EMBEDDED_OBJECT_VECTOR = 79,
  RTTI_TYPE_GUI_COMPONENT_VECTOR = 80,
  RTTI_TYPE_GUI_ELEMENT_VECTOR = 81,
  RTTI_TYPE_WSTRING_VECTOR = 82,
  RTTI_TYPE_USERDATA = 83,
  RTTI_TYPE_PSTRING = 84,
  RTTI_TYPE_MEMBER = 85,
  RTTI_TYPE_MEMBER_CONTAINER = 86,
  RTTI_TYPE_PSTRING_VECTOR = 87,
  RTTI_TYPE_ENUM8 = 88,
  RTTI_TYPE_ENUM16 = 89,
  RTTI_TYPE_ENUM64 = 90,
  RTTI_TYPE_FLAGS8 = 91,
  RTTI_TYPE_FLAGS16 = 92,
  RTTI_TYPE_FLAGS64 = 93,
  RTTI_TYPE_COUNT = 94,
  RTTI_TYPE_NONE = 0xFFFF,  // "no type": result of failed lookups
};

// The enumerator name ("RTTI_TYPE_INT"); "unknown" for codes 94 and above.
const char* RTTITypeToString(ERTTIType type);
// The short type name ("int", "vec3"); "unknown" for codes 94 and above.
const char* RTTITypeToTypeString(ERTTIType type);
// The code with exactly this enumerator name (case-sensitive); RTTI_TYPE_NONE when none.
ERTTIType RTTITypeFromString(const char* name);
// The lowest code with exactly this short name; RTTI_TYPE_NONE when none.
ERTTIType RTTITypeFromTypeString(const char* name);
// Integral kinds: char to uint64 and bool.
bool RTTITypeIsIntegral(ERTTIType type);
// float and double.
bool RTTITypeIsFloatingPoint(ERTTIType type);
// char, short, int, int64, float, double.
bool RTTITypeIsSigned(ERTTIType type);
// uchar, ushort, uint, uint64, bool.
bool RTTITypeIsUnsigned(ERTTIType type);
// string, string variant, wide string, pooled string (not RTTI_TYPE_TSTRING).
bool RTTITypeIsString(ERTTIType type);
// The vector type of an element type; RTTI_TYPE_NONE when it has none.
ERTTIType RttiSimpleType2VectorType(ERTTIType type);
// The element type of a vector type; RTTI_TYPE_NONE when it is no such vector.
ERTTIType RttiVectorType2SimpleType(ERTTIType type);

extern "C" {
// Exported alias of RTTITypeToTypeString for tools.
const char* GetRTTITypeName(ERTTIType type);
}
