#include "simcore/engine/Rtti/ERTTIType.h"

#include <cstring>

namespace {

struct RttiTypeNames {
  const char* enumName;
  const char* shortName;
};

constexpr RttiTypeNames kRttiTypeNames[RTTI_TYPE_COUNT] = {
    {"RTTI_TYPE_VOID", "void"},
    {"RTTI_TYPE_CHAR", "char"},
    {"RTTI_TYPE_UCHAR", "uchar"},
    {"RTTI_TYPE_SHORT", "short"},
    {"RTTI_TYPE_USHORT", "ushort"},
    {"RTTI_TYPE_INT", "int"},
    {"RTTI_TYPE_UINT", "uint"},
    {"RTTI_TYPE_INT64", "int64"},
    {"RTTI_TYPE_UINT64", "uint64"},
    {"RTTI_TYPE_FLOAT", "float"},
    {"RTTI_TYPE_DOUBLE", "double"},
    {"RTTI_TYPE_BOOL", "bool"},
    {"RTTI_TYPE_STRING", "string"},
    {"RTTI_TYPE_VEC2", "vec2"},
    {"RTTI_TYPE_VEC3", "vec3"},
    {"RTTI_TYPE_VEC4", "vec4"},
    {"RTTI_TYPE_MTX__TO_REMOVE__", "mtx"},
    {"RTTI_TYPE_PTR", "ptr"},
    {"RTTI_TYPE_PTRLIST", "list of ptrs"},
    {"RTTI_TYPE_OBJECT", "object"},
    {"RTTI_TYPE_ENUM", "enum"},
    {"RTTI_TYPE_FLAGS", "flags"},
    {"RTTI_TYPE_PTRVECTOR", "vector of ptrs"},
    {"RTTI_TYPE_RAWPTR", "raw ptr"},
    {"RTTI_TYPE_RAWPTRLIST", "list of raw ptrs"},
    {"RTTI_TYPE_RAWPTRVECTOR", "vector of raw ptrs"},
    {"RTTI_TYPE_TAG", "tag"},
    {"RTTI_TYPE_TAG_CONTAINER", "tag container"},
    {"RTTI_TYPE_VECTOR__TO_REMOVE__", "vector (obsolete)"},
    {"RTTI_TYPE_QUAT", "quaternion"},
    {"RTTI_TYPE_STRING_VECTOR", "string_vector"},
    {"RTTI_TYPE_STRINGENUM__TO_REMOVE", "string_enum"},
    {"RTTI_TYPE_MTX34", "mtx34"},
    {"RTTI_TYPE_MTX44", "mtx44"},
    {"RTTI_TYPE_TSTRING", "string"},
    {"RTTI_TYPE_RAWPTR_SELECTOR", "raw ptr selector"},
    {"RTTI_TYPE_TRIGGER", "trigger"},
    {"RTTI_TYPE_SKIN_TAGS", "skin_tags"},
    {"RTTI_TYPE_VEC3_VECTOR", "vec3 vector"},
    {"RTTI_TYPE_CHAR_VECTOR", "char vector"},
    {"RTTI_TYPE_UCHAR_VECTOR", "uchar vector"},
    {"RTTI_TYPE_SHORT_VECTOR", "short vector"},
    {"RTTI_TYPE_USHORT_VECTOR", "ushort vector"},
    {"RTTI_TYPE_INT_VECTOR", "int vector"},
    {"RTTI_TYPE_UINT_VECTOR", "uint vector"},
    {"RTTI_TYPE_GUI_COLOR", "gui color"},
    {"RTTI_TYPE_GUI_SYMBOL", "gui symbol"},
    {"RTTI_TYPE_GUI_COMPONENT", "gui component"},
    {"RTTI_TYPE_GUI_ELEMENT", "gui element"},
    {"RTTI_TYPE_GUI_ANIMATION", "gui animation"},
    {"RTTI_TYPE_GUI_ANIM_HANDLE", "gui anim handle"},
    {"RTTI_TYPE_GUI_TIMER_HANDLE", "gui timer handle"},
    {"RTTI_TYPE_OBJPTR", "CBaseObject::ptr"},
    {"RTTI_TYPE_OBJPTRLIST", "CBaseObject::ptr list"},
    {"RTTI_TYPE_OBJPTRVECTOR", "CBaseObject::ptr vector"},
    {"RTTI_TYPE_MESSAGE_PIPE_IN", "message pipe in"},
    {"RTTI_TYPE_MESSAGE_PIPE_OUT", "message pipe out"},
    {"RTTI_TYPE_INT64_VECTOR", "int64 vector"},
    {"RTTI_TYPE_UINT64_VECTOR", "uin64 vector"},
    {"RTTI_TYPE_FLOAT_VECTOR", "float vector"},
    {"RTTI_TYPE_DOUBLE_VECTOR", "double vector"},
    {"RTTI_TYPE_BOOL_VECTOR", "bool vector"},
    {"RTTI_TYPE_VEC2_VECTOR", "vec2 vector"},
    {"RTTI_TYPE_VEC4_VECTOR", "vec4 vector"},
    {"RTTI_TYPE_QUAT_VECTOR", "quaternion vector"},
    {"RTTI_TYPE_MTX34_VECTOR", "mtx34 vector"},
    {"RTTI_TYPE_MTX44_VECTOR", "mtx44 vector"},
    {"RTTI_TYPE_ENUM_VECTOR", "enum vector"},
    {"RTTI_TYPE_TSTRING_VECTOR", "string_vector"},
    {"RTTI_TYPE_AABB", "aabb"},
    {"RTTI_TYPE_AABB_VECTOR", "aabb vector"},
    {"RTTI_TYPE_STRING_VARIANT", "string (variant)"},
    {"RTTI_TYPE_ENTITY_PTR", "CEntityPointer"},
    {"RTTI_TYPE_ENTITY_PTR_VECTOR", "CEntityPointer vector"},
    {"RTTI_TYPE_WSTRING", "wstring"},
    {"RTTI_TYPE_PI_PROPERTY", "EntityInterface Property"},
    {"RTTI_TYPE_PI_MESSAGE_PIPE", "EntityInterface MessagePipe"},
    {"RTTI_TYPE_PI_VIRTUAL_FIELD", "EntityInterface VirtualField"},
    {"RTTI_TYPE_EMBEDDED_OBJECT", "Embedded Object"},
    {"RTTI_TYPE_EMBEDDED_OBJECT_VECTOR", "Embedded Object vector"},
    {"RTTI_TYPE_GUI_COMPONENT_VECTOR", "Gui Components Vector"},
    {"RTTI_TYPE_GUI_ELEMENT_VECTOR", "Gui Elements Vector"},
    {"RTTI_TYPE_WSTRING_VECTOR", "wstring_vector"},
    {"RTTI_TYPE_USERDATA", "UserData"},
    {"RTTI_TYPE_PSTRING", "pstring"},
    {"RTTI_TYPE_MEMBER", "rtti member"},
    {"RTTI_TYPE_MEMBER_CONTAINER", "rtti member container"},
    {"RTTI_TYPE_PSTRING_VECTOR", "pstring vector"},
    {"RTTI_TYPE_ENUM8", "8-bit enum"},
    {"RTTI_TYPE_ENUM16", "16-bit enum"},
    {"RTTI_TYPE_ENUM64", "64-bit enum"},
    {"RTTI_TYPE_FLAGS8", "8-bit flags"},
    {"RTTI_TYPE_FLAGS16", "16-bit flags"},
    {"RTTI_TYPE_FLAGS64", "64-bit flags"},
};

// Element type -> vector type; read both ways.
constexpr std::uint16_t kRttiVectorPairs[][2] = {
    {1, 39},
    {2, 40},
    {3, 41},
    {4, 42},
    {5, 43},
    {6, 44},
    {7, 57},
    {8, 58},
    {9, 59},
    {10, 60},
    {11, 61},
    {12, 30},
    {13, 62},
    {14, 38},
    {15, 63},
    {17, 22},
    {20, 67},
    {23, 25},
    {29, 64},
    {32, 65},
    {33, 66},
    {52, 54},
    {69, 70},
    {72, 73},
    {74, 82},
    {84, 87},
};

}  // namespace

const char* RTTITypeToString(ERTTIType type) {
  return type < RTTI_TYPE_COUNT ? kRttiTypeNames[type].enumName : "unknown";
}

const char* RTTITypeToTypeString(ERTTIType type) {
  return type < RTTI_TYPE_COUNT ? kRttiTypeNames[type].shortName : "unknown";
}

const char* GetRTTITypeName(ERTTIType type) { return RTTITypeToTypeString(type); }

ERTTIType RTTITypeFromString(const char* name) {
  if (!name) return RTTI_TYPE_NONE;
  for (std::uint16_t i = 0; i < RTTI_TYPE_COUNT; ++i)
    if (std::strcmp(kRttiTypeNames[i].enumName, name) == 0) return static_cast<ERTTIType>(i);
  return RTTI_TYPE_NONE;
}

ERTTIType RTTITypeFromTypeString(const char* name) {
  if (!name) return RTTI_TYPE_NONE;
  for (std::uint16_t i = 0; i < RTTI_TYPE_COUNT; ++i)
    if (std::strcmp(kRttiTypeNames[i].shortName, name) == 0) return static_cast<ERTTIType>(i);
  return RTTI_TYPE_NONE;
}

bool RTTITypeIsIntegral(ERTTIType type) { return (type >= 1 && type <= 8) || type == RTTI_TYPE_BOOL; }
bool RTTITypeIsFloatingPoint(ERTTIType type) { return type == RTTI_TYPE_FLOAT || type == RTTI_TYPE_DOUBLE; }
bool RTTITypeIsSigned(ERTTIType type) {
  return type == 1 || type == 3 || type == 5 || type == 7 || type == 9 || type == 10;
}
bool RTTITypeIsUnsigned(ERTTIType type) {
  return type == 2 || type == 4 || type == 6 || type == 8 || type == 11;
}
bool RTTITypeIsString(ERTTIType type) {
  return type == RTTI_TYPE_STRING || type == RTTI_TYPE_STRING_VARIANT || type == RTTI_TYPE_WSTRING ||
         type == RTTI_TYPE_PSTRING;
}

ERTTIType RttiSimpleType2VectorType(ERTTIType type) {
  for (const auto& p : kRttiVectorPairs)
    if (p[0] == type) return static_cast<ERTTIType>(p[1]);
  return RTTI_TYPE_NONE;
}

ERTTIType RttiVectorType2SimpleType(ERTTIType type) {
  for (const auto& p : kRttiVectorPairs)
    if (p[1] == type) return static_cast<ERTTIType>(p[0]);
  return RTTI_TYPE_NONE;
}
