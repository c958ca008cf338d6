#include "simcore/engine/Rtti/ValueText.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "platform/basekit/dom/ITextDeserializer.h"

namespace rtti {

namespace {

const char* ValueTextOrEmpty(const char* text) { return text ? text : ""; }

// printf's "%.*f" without a fixed buffer: huge magnitudes (1e300) and long precisions
// give texts of hundreds of characters, which must not overrun anything.
void VTAppendFixedText(kvl::string_base<char>& out, double v, int precision) {
  char small[96];
  const int n = std::snprintf(small, sizeof(small), "%.*f", precision, v);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof(small)) {
    out.append(small, static_cast<std::uint32_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%.*f", precision, v);
  out.append(big.data(), static_cast<std::uint32_t>(n));
}

void VTAppendFloats(kvl::string_base<char>& out, const float* values, int count, int precision) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.push_back(' ');
    VTAppendFixedText(out, values[i], precision);
  }
}

void VTAppendUnsigned(kvl::string_base<char>& out, unsigned long long v) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof(buf), "%llu", v);
  out.append(buf, static_cast<std::uint32_t>(n));
}

void VTAppendSigned(kvl::string_base<char>& out, long long v) {
  char buf[32];
  const int n = std::snprintf(buf, sizeof(buf), "%lld", v);
  out.append(buf, static_cast<std::uint32_t>(n));
}

// atoi as the engine's C library gives it: out-of-range texts saturate to the int range.
int VTAtoiSaturating(const char* text) {
  const long long v = std::strtoll(ValueTextOrEmpty(text), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Successive strtof: each conversion starts where the previous one stopped, so after the
// first failure every later component reads as 0.
void VTParseFloats(const char* text, float* out, int count) {
  const char* p = ValueTextOrEmpty(text);
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(p, &end);
    p = end;
  }
}

const float* VTFloatsOf(const mtx34& m) { return &m.m[0][0]; }
float* VTFloatsOf(mtx34& m) { return &m.m[0][0]; }
const float* VTFloatsOf(const mtx44& m) { return &m.m[0][0]; }
float* VTFloatsOf(mtx44& m) { return &m.m[0][0]; }

const char* VTNodeText(ITextDeserializer& in) { return ValueTextOrEmpty(in.GetNodeValue()); }

// Child node `name` scanned with "%e" into `count` floats at out[0], out[stride], ...
void VTLoadColumn(ITextDeserializer& in, const char* name, float* out, int stride, int count) {
  if (!in.EnterChild(name)) return;
  float v[4] = {out[0], out[stride], out[2 * stride], count > 3 ? out[3 * stride] : 0.f};
  if (count == 3)
    std::sscanf(VTNodeText(in), "%e %e %e", &v[0], &v[1], &v[2]);
  else
    std::sscanf(VTNodeText(in), "%e %e %e %e", &v[0], &v[1], &v[2], &v[3]);
  for (int i = 0; i < count; ++i) out[i * stride] = v[i];
  in.LeaveNode();
}

}  // namespace

// --- Section: writing
void AppendValueText(kvl::string_base<char>& out, char v, int) { VTAppendSigned(out, static_cast<signed char>(v)); }
void AppendValueText(kvl::string_base<char>& out, unsigned char v, int) { VTAppendUnsigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, short v, int) { VTAppendSigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, unsigned short v, int) { VTAppendUnsigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, int v, int) { VTAppendSigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, unsigned int v, int) { VTAppendUnsigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, long long v, int) { VTAppendSigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, unsigned long long v, int) { VTAppendUnsigned(out, v); }
void AppendValueText(kvl::string_base<char>& out, float v, int precision) { VTAppendFixedText(out, v, precision); }
void AppendValueText(kvl::string_base<char>& out, double v, int precision) { VTAppendFixedText(out, v, precision); }
void AppendValueText(kvl::string_base<char>& out, bool v, int) { out.push_back(v ? '1' : '0'); }
void AppendValueText(kvl::string_base<char>& out, const vec2& v, int precision) {
  const float f[2] = {v.x, v.y};
  VTAppendFloats(out, f, 2, precision);
}
void AppendValueText(kvl::string_base<char>& out, const vec3& v, int precision) {
  const float f[3] = {v.x, v.y, v.z};
  VTAppendFloats(out, f, 3, precision);
}
void AppendValueText(kvl::string_base<char>& out, const vec4& v, int precision) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  VTAppendFloats(out, f, 4, precision);
}
void AppendValueText(kvl::string_base<char>& out, const quat& v, int precision) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  VTAppendFloats(out, f, 4, precision);
}
void AppendValueText(kvl::string_base<char>& out, const mtx34& v, int precision) {
  VTAppendFloats(out, VTFloatsOf(v), 12, precision);
}
void AppendValueText(kvl::string_base<char>& out, const mtx44& v, int precision) {
  VTAppendFloats(out, VTFloatsOf(v), 16, precision);
}
void AppendValueText(kvl::string_base<char>& out, const aabb& v, int precision) {
  // Written as EMPTY unless every span component is a non-negative number (NaN included).
  if (!(v.span.x >= 0.f && v.span.y >= 0.f && v.span.z >= 0.f)) {
    out.append("EMPTY");
    return;
  }
  const float f[6] = {v.origin.x, v.origin.y, v.origin.z, v.span.x, v.span.y, v.span.z};
  VTAppendFloats(out, f, 6, precision);
}
void AppendValueText(kvl::string_base<char>& out, const uint4& v, int) {
  const std::uint32_t u[4] = {v.x, v.y, v.z, v.w};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out.push_back(' ');
    VTAppendUnsigned(out, u[i]);
  }
}
void AppendValueText(kvl::string_base<char>& out, const kvl::string_base<char>& v, int) { out.append(v); }

// --- Section: reading one value
void ParseValueText(const char* text, char& out) { out = static_cast<char>(VTAtoiSaturating(text)); }
void ParseValueText(const char* text, unsigned char& out) { out = static_cast<unsigned char>(VTAtoiSaturating(text)); }
void ParseValueText(const char* text, short& out) { out = static_cast<short>(VTAtoiSaturating(text)); }
void ParseValueText(const char* text, unsigned short& out) { out = static_cast<unsigned short>(VTAtoiSaturating(text)); }
void ParseValueText(const char* text, int& out) { out = VTAtoiSaturating(text); }
void ParseValueText(const char* text, unsigned int& out) {
  out = 0;
  std::sscanf(ValueTextOrEmpty(text), "%u", &out);
}
void ParseValueText(const char* text, long long& out) {
  out = 0;
  std::sscanf(ValueTextOrEmpty(text), "%lld", &out);
}
void ParseValueText(const char* text, unsigned long long& out) {
  out = 0;
  std::sscanf(ValueTextOrEmpty(text), "%llu", &out);
}
void ParseValueText(const char* text, float& out) { out = static_cast<float>(std::atof(ValueTextOrEmpty(text))); }
void ParseValueText(const char* text, double& out) { out = std::atof(ValueTextOrEmpty(text)); }
void ParseValueText(const char* text, bool& out) { out = VTAtoiSaturating(text) != 0; }
void ParseValueText(const char* text, vec2& out) { VTParseFloats(text, &out.x, 2); }
void ParseValueText(const char* text, vec3& out) { VTParseFloats(text, &out.x, 3); }
void ParseValueText(const char* text, vec4& out) { VTParseFloats(text, &out.x, 4); }
void ParseValueText(const char* text, quat& out) { VTParseFloats(text, &out.x, 4); }
void ParseValueText(const char* text, mtx34& out) { VTParseFloats(text, VTFloatsOf(out), 12); }
void ParseValueText(const char* text, mtx44& out) { VTParseFloats(text, VTFloatsOf(out), 16); }
void ParseValueText(const char* text, aabb& out) {
  if (text != nullptr && std::strcmp(text, "EMPTY") == 0) {
    out = aabb::EMPTY;
    return;
  }
  float f[6];
  VTParseFloats(text, f, 6);
  out = aabb(vec3(f[0], f[1], f[2]), vec3(f[3], f[4], f[5]));
}
void ParseValueText(const char* text, uint4& out) {
  const char* p = ValueTextOrEmpty(text);
  std::uint32_t* u[4] = {&out.x, &out.y, &out.z, &out.w};
  for (std::uint32_t* c : u) {
    char* end = nullptr;
    // Engine texts hold 32-bit words; wider numbers keep their low 32 bits.
    *c = static_cast<std::uint32_t>(std::strtoul(p, &end, 10));
    p = end;
  }
}
void ParseValueText(const char* text, kvl::string_base<char>& out) { out = kvl::string_base<char>(ValueTextOrEmpty(text)); }

// --- Section: reading from a text document
void LoadValueText(ITextDeserializer& in, char& inOut) { std::sscanf(VTNodeText(in), "%c", &inOut); }
void LoadValueText(ITextDeserializer& in, unsigned char& inOut) {
  unsigned short v = inOut;
  std::sscanf(VTNodeText(in), "%hu", &v);
  inOut = static_cast<unsigned char>(v);
}
void LoadValueText(ITextDeserializer& in, short& inOut) { std::sscanf(VTNodeText(in), "%hd", &inOut); }
void LoadValueText(ITextDeserializer& in, unsigned short& inOut) { std::sscanf(VTNodeText(in), "%hu", &inOut); }
void LoadValueText(ITextDeserializer& in, int& inOut) { std::sscanf(VTNodeText(in), "%d", &inOut); }
void LoadValueText(ITextDeserializer& in, unsigned int& inOut) { std::sscanf(VTNodeText(in), "%u", &inOut); }
void LoadValueText(ITextDeserializer& in, long long& inOut) { std::sscanf(VTNodeText(in), "%lld", &inOut); }
void LoadValueText(ITextDeserializer& in, unsigned long long& inOut) { std::sscanf(VTNodeText(in), "%llu", &inOut); }
void LoadValueText(ITextDeserializer& in, float& inOut) { std::sscanf(VTNodeText(in), "%e", &inOut); }
void LoadValueText(ITextDeserializer& in, double& inOut) { std::sscanf(VTNodeText(in), "%le", &inOut); }
void LoadValueText(ITextDeserializer& in, bool& inOut) {
  const char* t = VTNodeText(in);
  inOut = strcasecmp(t, "true") == 0 || std::strcmp(t, "1") == 0;
}
void LoadValueText(ITextDeserializer& in, vec2& v) { std::sscanf(VTNodeText(in), "%e %e", &v.x, &v.y); }
void LoadValueText(ITextDeserializer& in, vec3& v) { std::sscanf(VTNodeText(in), "%e %e %e", &v.x, &v.y, &v.z); }
void LoadValueText(ITextDeserializer& in, vec4& v) {
  std::sscanf(VTNodeText(in), "%e %e %e %e", &v.x, &v.y, &v.z, &v.w);
}
void LoadValueText(ITextDeserializer& in, quat& v) {
  std::sscanf(VTNodeText(in), "%e %e %e %e", &v.x, &v.y, &v.z, &v.w);
}
void LoadValueText(ITextDeserializer& in, mtx34& m) {
  static const char* const kColumns[4] = {"BaseX", "BaseY", "BaseZ", "BaseW"};
  for (int j = 0; j < 4; ++j) VTLoadColumn(in, kColumns[j], VTFloatsOf(m) + j, 4, 3);
}
void LoadValueText(ITextDeserializer& in, mtx44& m) {
  static const char* const kColumns[4] = {"BaseX", "BaseY", "BaseZ", "BaseW"};
  for (int j = 0; j < 4; ++j) VTLoadColumn(in, kColumns[j], VTFloatsOf(m) + j, 4, 4);
}
void LoadValueText(ITextDeserializer& in, aabb& box) {
  VTLoadColumn(in, "Origin", &box.origin.x, 1, 3);
  VTLoadColumn(in, "Span", &box.span.x, 1, 3);
}
void LoadValueText(ITextDeserializer& in, uint4& v) {
  std::sscanf(VTNodeText(in), "%u %u %u %u", &v.x, &v.y, &v.z, &v.w);
}
void LoadValueText(ITextDeserializer& in, kvl::string_base<char>& inOut) {
  inOut = kvl::string_base<char>(VTNodeText(in));
}

// --- Section: lists
bool IsValueListSeparator(char c, const char* separators) {
  for (const char* s = separators; *s; ++s)
    if (*s == c) return true;
  return false;
}

// --- Section: named helpers
void Vec3ToString(kvl::string_base<char>& out, const vec3& v, int precision) {
  out = kvl::string_base<char>();
  AppendValueText(out, v, precision);
}
void FormatFloat4(kvl::string_base<char>& out, const vec4& v, int precision) {
  out = kvl::string_base<char>();
  AppendValueText(out, v, precision);
}
void FormatFloat4(kvl::string_base<char>& out, const quat& v, int precision) {
  out = kvl::string_base<char>();
  AppendValueText(out, v, precision);
}
void FormatAabbString(kvl::string_base<char>& out, const aabb& box, int precision) {
  out = kvl::string_base<char>();
  AppendValueText(out, box, precision);
}
void FormatMtx44String(kvl::string_base<char>& out, const mtx44& m, int precision) {
  out = kvl::string_base<char>();
  AppendValueText(out, m, precision);
}
void ParseAabbString(const char* text, aabb& out) { ParseValueText(text, out); }
void ParseMtx34(const char* text, mtx34& out) {
  out = mtx34::IDENTITY;
  ParseValueText(text, out);
}
void ParseMtx44(const char* text, mtx44& out) {
  out = mtx44::IDENTITY;
  ParseValueText(text, out);
}
void ParseQuat(const char* text, quat& out) { ParseValueText(text, out); }

void FormatInt8List(kvl::string_base<char>& out, char sep, const kvl::vector<char>& v) { FormatValueList(out, sep, v, 6); }
void FormatUInt8List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned char>& v) {
  FormatValueList(out, sep, v, 6);
}
void FormatInt16List(kvl::string_base<char>& out, char sep, const kvl::vector<short>& v) { FormatValueList(out, sep, v, 6); }
void FormatUInt16List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned short>& v) {
  FormatValueList(out, sep, v, 6);
}
void FormatInt32List(kvl::string_base<char>& out, char sep, const kvl::vector<int>& v) { FormatValueList(out, sep, v, 6); }
void FormatUInt32List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned int>& v) {
  FormatValueList(out, sep, v, 6);
}
void FormatInt64List(kvl::string_base<char>& out, char sep, const kvl::vector<long long>& v) {
  FormatValueList(out, sep, v, 6);
}
void FormatUInt64List(kvl::string_base<char>& out, char sep, const kvl::vector<unsigned long long>& v) {
  FormatValueList(out, sep, v, 6);
}
void FormatBoolList(kvl::string_base<char>& out, char sep, const kvl::vector<bool>& v) { FormatValueList(out, sep, v, 6); }
void FormatFloatList(kvl::string_base<char>& out, char sep, const kvl::vector<float>& v, int precision) {
  FormatValueList(out, sep, v, precision);
}
void FormatStringList(kvl::string_base<char>& out, char sep, const kvl::vector<kvl::string_base<char>>& v) {
  FormatValueList(out, sep, v, 0);
}


kvl::string_base<char> FormatStringList(char sep, const kvl::vector<kvl::string_base<char>>& v) {
  kvl::string_base<char> out;
  FormatValueList(out, sep, v, 0);
  return out;
}
kvl::string_base<char> FormatStringList(
    char sep, const kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>& v) {
  kvl::string_base<char> out;
  FormatValueList(out, sep, v, 0);
  return out;
}
kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1> ParseStringList(
    kvl::string_const<char> text) {
  kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1> out;
  const char* p = text.c_str();
  if (p == nullptr) return out;
  for (;;) {
    const char* end = p;
    while (*end != 0 && !IsValueListSeparator(*end, kValueListSeparators)) ++end;
    if (*end == 0) {
      if (end != p) out.push_back(kvl::string_base<char>(p, static_cast<std::uint32_t>(end - p)));
      return out;
    }
    out.push_back(kvl::string_base<char>(p, static_cast<std::uint32_t>(end - p)));
    p = end + 1;
  }
}

kvl::string_base<char> FormatVec3List(char sep, const kvl::vector<vec3>& v) {
  kvl::string_base<char> out;
  for (const vec3& e : v) {
    // "%+1.8e" of a float is at most 16 characters, so the three fit any value.
    char buf[64];
    const int n = std::snprintf(buf, sizeof(buf), "%+1.8e %+1.8e %+1.8e", e.x, e.y, e.z);
    if (n > 0) out.append(buf, static_cast<std::uint32_t>(n < static_cast<int>(sizeof(buf)) ? n : sizeof(buf) - 1));
    out.push_back(sep);
  }
  return out;
}

void ScanVec3List(const char* text, const char* separators, kvl::vector<vec3>& out) {
  if (text == nullptr || *text == 0) return;
  // Pieces are copied out so the scan stops at the separator whatever the piece holds.
  std::string piece;
  const char* p = text;
  for (;;) {
    const char* end = p;
    while (*end != 0 && !IsValueListSeparator(*end, separators)) ++end;
    piece.assign(p, static_cast<std::size_t>(end - p));
    vec3 v(0.f, 0.f, 0.f);
    std::sscanf(piece.c_str(), "%e %e %e", &v.x, &v.y, &v.z);
    out.push_back(v);
    if (*end == 0 || end[1] == 0) return;
    p = end + 1;
  }
}

kvl::string_base<char> FormatMtx44List(char sep, const kvl::vector<mtx44>& v) {
  kvl::string_base<char> out;
  for (const mtx44& m : v) {
    AppendValueText(out, m, 6);
    out.push_back(sep);
  }
  return out;
}

void ParseByteList(const char* text, const char* seps, kvl::vector<unsigned char>& out) { ParseValueList(text, seps, out); }
void ParseInt16List(const char* text, const char* seps, kvl::vector<short>& out) { ParseValueList(text, seps, out); }
void ParseInt32List(const char* text, const char* seps, kvl::vector<int>& out) { ParseValueList(text, seps, out); }
void ParseUInt32List(const char* text, const char* seps, kvl::vector<unsigned int>& out) { ParseValueList(text, seps, out); }
void ParseInt64List(const char* text, const char* seps, kvl::vector<long long>& out) { ParseValueList(text, seps, out); }
void ParseUInt64List(const char* text, const char* seps, kvl::vector<unsigned long long>& out) {
  ParseValueList(text, seps, out);
}
void ParseFloatList(const char* text, const char* seps, kvl::vector<float>& out) { ParseValueList(text, seps, out); }
void ParseDoubleList(const char* text, const char* seps, kvl::vector<double>& out) { ParseValueList(text, seps, out); }
void ParseVec2List(const char* text, const char* seps, kvl::vector<vec2>& out) { ParseValueList(text, seps, out); }
void ParseVec3List(const char* text, const char* seps, kvl::vector<vec3>& out) { ParseValueList(text, seps, out); }
void ParseBoolList(const char* text, const char* seps, kvl::vector<bool>& out) { ParseValueList(text, seps, out); }

}  // namespace rtti
