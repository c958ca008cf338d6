#pragma once
// The value kinds of the editor's "may this field take this value" questions, in the order
// both halves of a game object declare them (the game-script module is built against it).
// X(Name, ValueType) gives CanSetField<Name>Editor(field name, proposed value, out message).
#include <cstdint>
#include <span>
#include <string>

struct vec2;
struct vec3;
struct vec4;
struct mtx34;
struct mtx44;
class IGSObject;

#define QE_GSO_CAN_SET_FIELD_KINDS(X)      \
  X(Char, char)                            \
  X(UChar, unsigned char)                  \
  X(Short, short)                          \
  X(UShort, unsigned short)                \
  X(Int, int)                              \
  X(UInt, unsigned)                        \
  X(Int64, std::int64_t)                   \
  X(UInt64, std::uint64_t)                 \
  X(Float, float)                          \
  X(Double, double)                        \
  X(Bool, bool)                            \
  X(String, const char*)                   \
  X(Vec2, const vec2&)                     \
  X(Vec3, const vec3&)                     \
  X(Vec4, const vec4&)                     \
  X(Mtx34, const mtx34&)                   \
  X(Mtx44, const mtx44&)                   \
  X(Ptr, IGSObject*)                       \
  X(PtrContainer, std::span<IGSObject* const>) \
  X(Enum, int)                             \
  X(Flags, std::uint64_t)                  \
  X(StringVector, std::span<const std::string>)
