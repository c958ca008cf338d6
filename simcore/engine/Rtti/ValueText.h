#pragma once
// The one-line text form of reflected values, and their reading from text documents. Every
// text form of a value (fields, presets, default values, component properties) goes
// through these functions so the texts agree everywhere.
//
// Written: integers in decimal, floating values as "%.*f" with the caller's precision,
// components separated by one space, an empty box as "EMPTY". Any magnitude and precision
// is written in full (the text grows as needed).
// Read: the C library's conversions; a component that cannot be read reads as 0, and so
// does every later component of the same value.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"

class ITextDeserializer;

namespace rtti {

// The separators that split the text of a vector of values.
inline constexpr const char* kValueListSeparators = ";\n\r\t";

// --- Section: writing (appends to `out`)
void AppendValueText(kvl::string_base<char>& out, char v, int precision);
void AppendValueText(kvl::string_base<char>& out, unsigned char v, int precision);
void AppendValueText(kvl::string_base<char>& out, short v, int precision);
void AppendValueText(kvl::string_base<char>& out, unsigned short v, int precision);
void AppendValueText(kvl::string_base<char>& out, int v, int precision);
void AppendValueText(kvl::string_base<char>& out, unsigned int v, int precision);
void AppendValueText(kvl::string_base<char>& out, long long v, int precision);
void AppendValueText(kvl::string_base<char>& out, unsigned long long v, int precision);
void AppendValueText(kvl::string_base<char>& out, float v, int precision);
void AppendValueText(kvl::string_base<char>& out, double v, int precision);
void AppendValueText(kvl::string_base<char>& out, bool v, int precision);
void AppendValueText(kvl::string_base<char>& out, const vec2& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const vec3& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const vec4& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const quat& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const mtx34& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const mtx44& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const aabb& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const uint4& v, int precision);
void AppendValueText(kvl::string_base<char>& out, const kvl::string_base<char>& v, int precision);

// --- Section: reading one value (null text reads as empty; never fails)
void ParseValueText(const char* text, char& out);
void ParseValueText(const char* text, unsigned char& out);
void ParseValueText(const char* text, short& out);
void ParseValueText(const char* text, unsigned short& out);
void ParseValueText(const char* text, int& out);
void ParseValueText(const char* text, unsigned int& out);
void ParseValueText(const char* text, long long& out);
void ParseValueText(const char* text, unsigned long long& out);
void ParseValueText(const char* text, float& out);
void ParseValueText(const char* text, double& out);
void ParseValueText(const char* text, bool& out);
void ParseValueText(const char* text, vec2& out);
void ParseValueText(const char* text, vec3& out);
void ParseValueText(const char* text, vec4& out);
void ParseValueText(const char* text, quat& out);
void ParseValueText(const char* text, mtx34& out);
void ParseValueText(const char* text, mtx44& out);
void ParseValueText(const char* text, aabb& out);
void ParseValueText(const char* text, uint4& out);
void ParseValueText(const char* text, kvl::string_base<char>& out);
// A piece of a list: `length` bytes of `text`, not terminated.
template <class T>
void ParseValueTextN(const char* text, unsigned length, T& out) {
  const kvl::string_base<char> piece(text, length);
  ParseValueText(piece.c_str(), out);
}

// --- Section: reading from a text document
// Reads the value of the deserializer's current node into `inOut`, which holds the start
// value; what the scan does not fill keeps it. Boxes and matrices read named child nodes
// ("Origin"/"Span", "BaseX".."BaseW" as columns). Unreadable text is not an error.
void LoadValueText(ITextDeserializer& in, char& inOut);
void LoadValueText(ITextDeserializer& in, unsigned char& inOut);
void LoadValueText(ITextDeserializer& in, short& inOut);
void LoadValueText(ITextDeserializer& in, unsigned short& inOut);
void LoadValueText(ITextDeserializer& in, int& inOut);
void LoadValueText(ITextDeserializer& in, unsigned int& inOut);
void LoadValueText(ITextDeserializer& in, long long& inOut);
void LoadValueText(ITextDeserializer& in, unsigned long long& inOut);
void LoadValueText(ITextDeserializer& in, float& inOut);
void LoadValueText(ITextDeserializer& in, double& inOut);
void LoadValueText(ITextDeserializer& in, bool& inOut);
void LoadValueText(ITextDeserializer& in, vec2& inOut);
void LoadValueText(ITextDeserializer& in, vec3& inOut);
void LoadValueText(ITextDeserializer& in, vec4& inOut);
void LoadValueText(ITextDeserializer& in, quat& inOut);
void LoadValueText(ITextDeserializer& in, mtx34& inOut);
void LoadValueText(ITextDeserializer& in, mtx44& inOut);
void LoadValueText(ITextDeserializer& in, aabb& inOut);
void LoadValueText(ITextDeserializer& in, uint4& inOut);
void LoadValueText(ITextDeserializer& in, kvl::string_base<char>& inOut);

// --- Section: lists
bool IsValueListSeparator(char c, const char* separators);

// Every element's text followed by `separator`, the last one included; empty for none.
template <class T, class A, unsigned N>
void FormatValueList(kvl::string_base<char>& out, char separator, const kvl::vector<T, A, N>& values,
                     int precision) {
  out = kvl::string_base<char>();
  for (const T& v : values) {
    AppendValueText(out, v, precision);
    out.push_back(separator);
  }
}

// Empties `out` (keeping its storage), then appends one element per piece of `text` cut
// at any character of `separators`. A trailing separator adds nothing; an empty piece
// between separators reads as the empty text; a null or empty text gives no element.
template <class T, class A, unsigned N>
void ParseValueList(const char* text, const char* separators, kvl::vector<T, A, N>& out) {
  out.clear();
  if (text == nullptr || *text == 0) return;
  const char* p = text;
  for (;;) {
    const char* end = p;
    while (*end != 0 && !IsValueListSeparator(*end, separators)) ++end;
    T value{};
    ParseValueTextN(p, static_cast<unsigned>(end - p), value);
    out.push_back(value);
    if (*end == 0 || end[1] == 0) return;
    p = end + 1;
  }
}

// --- Section: named helpers shared with other subsystems
// `out` is replaced by the text.
void Vec3ToString(kvl::string_base<char>& out, const vec3& v, int precision);
void FormatFloat4(kvl::string_base<char>& out, const vec4& v, int precision);
void FormatFloat4(kvl::string_base<char>& out, const quat& v, int precision);
void FormatAabbString(kvl::string_base<char>& out, const aabb& box, int precision);
void FormatMtx44String(kvl::string_base<char>& out, const mtx44& m, int precision);
// "EMPTY" exactly gives aabb::EMPTY, else six numbers.
void ParseAabbString(const char* text, aabb& out);
// Identity first, then every element in storage order.
void ParseMtx34(const char* text, mtx34& out);
void ParseMtx44(const char* text, mtx44& out);
// Four numbers; a missing one reads as 0 (also w).
void ParseQuat(const char* text, quat& out);

void FormatInt8List(kvl::string_base<char>& out, char sep, const kvl::vector<char>& v);
void FormatUInt8List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned char>& v);
void FormatInt16List(kvl::string_base<char>& out, char sep, const kvl::vector<short>& v);
void FormatUInt16List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned short>& v);
void FormatInt32List(kvl::string_base<char>& out, char sep, const kvl::vector<int>& v);
void FormatUInt32List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned int>& v);
void FormatInt64List(kvl::string_base<char>& out, char sep, const kvl::vector<long long>& v);
void FormatUInt64List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned long long>& v);
void FormatBoolList(kvl::string_base<char>& out, char sep, const kvl::vector<bool>& v);
void FormatFloatList(kvl::string_base<char>& out, char sep, const kvl::vector<float>& v, int precision);
void FormatStringList(kvl::string_base<char>& out, char sep, const kvl::vector<kvl::string_base<char>>& v);

// Element texts each followed by `sep`; an empty list gives the empty text.
kvl::string_base<char> FormatStringList(char sep, const kvl::vector<kvl::string_base<char>>& v);
kvl::string_base<char> FormatStringList(
    char sep, const kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>& v);
// Pieces of `text` cut at ";", line feed, carriage return and tab; empty pieces between
// separators (and a leading one) are kept, the rest after the last separator only when not
// empty. An empty text gives no element.
kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1> ParseStringList(
    kvl::string_const<char> text);

// Each vec3 as "%+1.8e %+1.8e %+1.8e" followed by `sep`; empty for no element.
kvl::string_base<char> FormatVec3List(char sep, const kvl::vector<vec3>& v);
// Appends one vec3 per piece of `text` cut at any of `separators`, read as "%e %e %e"
// (coordinates not given read 0); a trailing separator adds nothing, a null or empty text
// appends nothing.
void ScanVec3List(const char* text, const char* separators, kvl::vector<vec3>& out);
// Each matrix's FormatMtx44String form (precision 6) followed by `sep`.
kvl::string_base<char> FormatMtx44List(char sep, const kvl::vector<mtx44>& v);

// ParseValueList over the element type named (the vector is emptied first).
void ParseByteList(const char* text, const char* seps, kvl::vector<unsigned char>& out);
void ParseInt16List(const char* text, const char* seps, kvl::vector<short>& out);
void ParseInt32List(const char* text, const char* seps, kvl::vector<int>& out);
void ParseUInt32List(const char* text, const char* seps, kvl::vector<unsigned int>& out);
void ParseInt64List(const char* text, const char* seps, kvl::vector<long long>& out);
void ParseUInt64List(const char* text, const char* seps, kvl::vector<unsigned long long>& out);
void ParseFloatList(const char* text, const char* seps, kvl::vector<float>& out);
void ParseDoubleList(const char* text, const char* seps, kvl::vector<double>& out);
void ParseVec2List(const char* text, const char* seps, kvl::vector<vec2>& out);
void ParseVec3List(const char* text, const char* seps, kvl::vector<vec3>& out);
void ParseBoolList(const char* text, const char* seps, kvl::vector<bool>& out);

}  // namespace rtti
