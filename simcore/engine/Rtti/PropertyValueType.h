#pragma once
// The 16-bit value-type number a component property answers from GetType. One number
// stands for a whole family of C++ types (every enumeration answers 0xFFFF), so the number
// alone decides whether two properties may be connected.
#include <cstdint>
#include <type_traits>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/Rtti/ERTTIType.h"

namespace cbs::prop_internals {

// Number shared by every enumeration and flag enumeration; no ERTTIType value.
inline constexpr std::uint16_t kEnumPropertyType = 0xFFFF;

// Types without a number of their own answer RTTI_TYPE_NONE; the five property kinds are
// only instantiated for the types listed here.
template <class T>
struct PropertyValueType {
  static constexpr std::uint16_t value = std::is_enum_v<T> ? kEnumPropertyType : std::uint16_t(RTTI_TYPE_NONE);
};

#define QE_PROPERTY_VALUE_TYPE(Type, Number)                 \
  template <>                                                \
  struct PropertyValueType<Type> {                           \
    static constexpr std::uint16_t value = std::uint16_t(Number); \
  }

QE_PROPERTY_VALUE_TYPE(char, RTTI_TYPE_CHAR);
QE_PROPERTY_VALUE_TYPE(signed char, RTTI_TYPE_CHAR);
QE_PROPERTY_VALUE_TYPE(unsigned char, RTTI_TYPE_UCHAR);
QE_PROPERTY_VALUE_TYPE(short, RTTI_TYPE_SHORT);
QE_PROPERTY_VALUE_TYPE(unsigned short, RTTI_TYPE_USHORT);
QE_PROPERTY_VALUE_TYPE(int, RTTI_TYPE_INT);
QE_PROPERTY_VALUE_TYPE(unsigned int, RTTI_TYPE_UINT);
QE_PROPERTY_VALUE_TYPE(long long, RTTI_TYPE_INT64);
QE_PROPERTY_VALUE_TYPE(unsigned long long, RTTI_TYPE_UINT64);
QE_PROPERTY_VALUE_TYPE(float, RTTI_TYPE_FLOAT);
QE_PROPERTY_VALUE_TYPE(double, RTTI_TYPE_DOUBLE);
QE_PROPERTY_VALUE_TYPE(bool, RTTI_TYPE_BOOL);
QE_PROPERTY_VALUE_TYPE(kvl::string_base<char>, RTTI_TYPE_STRING);
QE_PROPERTY_VALUE_TYPE(vec2, RTTI_TYPE_VEC2);
QE_PROPERTY_VALUE_TYPE(vec3, RTTI_TYPE_VEC3);
QE_PROPERTY_VALUE_TYPE(vec4, RTTI_TYPE_VEC4);
QE_PROPERTY_VALUE_TYPE(quat, RTTI_TYPE_QUAT);
QE_PROPERTY_VALUE_TYPE(mtx34, RTTI_TYPE_MTX34);
QE_PROPERTY_VALUE_TYPE(mtx44, RTTI_TYPE_MTX44);
QE_PROPERTY_VALUE_TYPE(kvl::pstring, RTTI_TYPE_PSTRING);
QE_PROPERTY_VALUE_TYPE(cbs::CEntityPointer, RTTI_TYPE_ENTITY_PTR);
using EntityPointerVector =
    kvl::vectorm<57, cbs::CEntityPointer, kvl::vector_allocators::heap_allocator<cbs::CEntityPointer>, 0>;
QE_PROPERTY_VALUE_TYPE(EntityPointerVector, RTTI_TYPE_ENTITY_PTR_VECTOR);

#undef QE_PROPERTY_VALUE_TYPE

// Handles of every class answer one number: a typed input may read a generic output.
template <class T>
struct PropertyValueType<cbs::CPointer<T>> {
  static constexpr std::uint16_t value = std::uint16_t(RTTI_TYPE_OBJPTR);
};

// Heap vectors are numbered by (element, inline count); other inline counts have no number.
template <class E, unsigned N>
constexpr std::uint16_t HeapVectorPropertyType() {
  using S = kvl::string_base<char>;
  if constexpr (std::is_same_v<E, S> && N == 1) return RTTI_TYPE_STRING_VECTOR;
  else if constexpr (std::is_same_v<E, vec3> && N == 0) return RTTI_TYPE_VEC3_VECTOR;
  else if constexpr (std::is_same_v<E, char> && N == 8) return RTTI_TYPE_CHAR_VECTOR;
  else if constexpr (std::is_same_v<E, unsigned char> && N == 8) return RTTI_TYPE_UCHAR_VECTOR;
  else if constexpr (std::is_same_v<E, short> && N == 4) return RTTI_TYPE_SHORT_VECTOR;
  else if constexpr (std::is_same_v<E, unsigned short> && N == 4) return RTTI_TYPE_USHORT_VECTOR;
  else if constexpr (std::is_same_v<E, int> && N == 2) return RTTI_TYPE_INT_VECTOR;
  else if constexpr (std::is_same_v<E, unsigned int> && N == 2) return RTTI_TYPE_UINT_VECTOR;
  else if constexpr (std::is_same_v<E, long long> && N == 1) return RTTI_TYPE_INT64_VECTOR;
  else if constexpr (std::is_same_v<E, unsigned long long> && N == 1) return RTTI_TYPE_UINT64_VECTOR;
  else if constexpr (std::is_same_v<E, float> && N == 2) return RTTI_TYPE_FLOAT_VECTOR;
  else if constexpr (std::is_same_v<E, double> && N == 1) return RTTI_TYPE_DOUBLE_VECTOR;
  else if constexpr (std::is_same_v<E, bool> && N == 8) return RTTI_TYPE_BOOL_VECTOR;
  else if constexpr (std::is_same_v<E, vec2> && N == 1) return RTTI_TYPE_VEC2_VECTOR;
  else if constexpr (std::is_same_v<E, vec4> && N == 0) return RTTI_TYPE_VEC4_VECTOR;
  else if constexpr (std::is_same_v<E, quat> && N == 0) return RTTI_TYPE_QUAT_VECTOR;
  else if constexpr (std::is_same_v<E, mtx34> && N == 0) return RTTI_TYPE_MTX34_VECTOR;
  else if constexpr (std::is_same_v<E, mtx44> && N == 0) return RTTI_TYPE_MTX44_VECTOR;
  else return RTTI_TYPE_NONE;
}

template <class E, unsigned N>
struct PropertyValueType<kvl::vector<E, kvl::vector_allocators::heap_allocator<E>, N>> {
  static constexpr std::uint16_t value = HeapVectorPropertyType<E, N>();
};

}  // namespace cbs::prop_internals
