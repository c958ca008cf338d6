#pragma once
// Text a component property shows and accepts for its value, whatever the value type. Value
// types with a text form use ValueText's (floats with 6 decimals, doubles with 10); every
// other type (pooled strings, object and entity pointers, enumerations, other vectors) shows
// the empty text, and reading any text resets it to its default-constructed value.
// Neither direction reports failure: numbers that cannot be read become 0.
#include <type_traits>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"

namespace rtti {

using PropertyStringVector =
    kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>;

// --- Value types with a text form (never fail).
kvl::string_base<char> PropertyValueToString(char v);
kvl::string_base<char> PropertyValueToString(unsigned char v);
kvl::string_base<char> PropertyValueToString(short v);
kvl::string_base<char> PropertyValueToString(unsigned short v);
kvl::string_base<char> PropertyValueToString(int v);
kvl::string_base<char> PropertyValueToString(unsigned int v);
kvl::string_base<char> PropertyValueToString(long long v);
kvl::string_base<char> PropertyValueToString(unsigned long long v);
kvl::string_base<char> PropertyValueToString(float v);
kvl::string_base<char> PropertyValueToString(double v);
kvl::string_base<char> PropertyValueToString(bool v);
kvl::string_base<char> PropertyValueToString(const kvl::string_base<char>& v);
kvl::string_base<char> PropertyValueToString(const vec2& v);
kvl::string_base<char> PropertyValueToString(const vec3& v);
kvl::string_base<char> PropertyValueToString(const vec4& v);
kvl::string_base<char> PropertyValueToString(const quat& v);
kvl::string_base<char> PropertyValueToString(const mtx34& v);
kvl::string_base<char> PropertyValueToString(const mtx44& v);
kvl::string_base<char> PropertyValueToString(const kvl::vector<kvl::string_base<char>>& v);
kvl::string_base<char> PropertyValueToString(const PropertyStringVector& v);
kvl::string_base<char> PropertyValueToString(const kvl::vector<vec3>& v);

// 8- and 16-bit integers keep the low bits of the decimal read ("300" gives 44 in a byte);
// unsigned and 64-bit integers read 0 when the text holds no number.
void PropertyValueFromString(kvl::string_const<char> text, char& out);
void PropertyValueFromString(kvl::string_const<char> text, unsigned char& out);
void PropertyValueFromString(kvl::string_const<char> text, short& out);
void PropertyValueFromString(kvl::string_const<char> text, unsigned short& out);
void PropertyValueFromString(kvl::string_const<char> text, int& out);
void PropertyValueFromString(kvl::string_const<char> text, unsigned int& out);
void PropertyValueFromString(kvl::string_const<char> text, long long& out);
void PropertyValueFromString(kvl::string_const<char> text, unsigned long long& out);
void PropertyValueFromString(kvl::string_const<char> text, float& out);
void PropertyValueFromString(kvl::string_const<char> text, double& out);
void PropertyValueFromString(kvl::string_const<char> text, bool& out);
void PropertyValueFromString(kvl::string_const<char> text, kvl::string_base<char>& out);
void PropertyValueFromString(kvl::string_const<char> text, vec2& out);
void PropertyValueFromString(kvl::string_const<char> text, vec3& out);
void PropertyValueFromString(kvl::string_const<char> text, vec4& out);
void PropertyValueFromString(kvl::string_const<char> text, quat& out);
void PropertyValueFromString(kvl::string_const<char> text, mtx34& out);
void PropertyValueFromString(kvl::string_const<char> text, mtx44& out);
void PropertyValueFromString(kvl::string_const<char> text, kvl::vector<kvl::string_base<char>>& out);
void PropertyValueFromString(kvl::string_const<char> text, PropertyStringVector& out);
void PropertyValueFromString(kvl::string_const<char> text, kvl::vector<vec3>& out);

// --- Every other value type: no text form. Always the empty text.
template <class T>
kvl::string_base<char> PropertyValueToString(const T&) {
  return kvl::string_base<char>();
}
// Discards the text and resets the value (enumerations to 0 at their width).
template <class T>
void PropertyValueFromString(kvl::string_const<char>, T& out) {
  out = T();
}

}  // namespace rtti

namespace cbs {

// The hooks the property classes call: `out` is replaced by the value's text.
template <class T>
void FormatPropertyValue(kvl::string_base<char>& out, const T& value) {
  out = rtti::PropertyValueToString(value);
}
// Sets `value` from `text` by the rules above; never fails.
template <class T>
void ParsePropertyValue(kvl::string_const<char> text, T& value) {
  rtti::PropertyValueFromString(text, value);
}

}  // namespace cbs
