#include "simcore/engine/Rtti/PropertyValueText.h"

#include "simcore/engine/Rtti/ValueText.h"

namespace rtti {

namespace {

template <class T>
kvl::string_base<char> PvtText(const T& v, int precision) {
  kvl::string_base<char> out;
  AppendValueText(out, v, precision);
  return out;
}

const char* PvtChars(const kvl::string_const<char>& text) { return text.c_str() ? text.c_str() : ""; }

}  // namespace

kvl::string_base<char> PropertyValueToString(char v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(unsigned char v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(short v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(unsigned short v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(int v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(unsigned int v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(long long v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(unsigned long long v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(float v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(double v) { return PvtText(v, 10); }
kvl::string_base<char> PropertyValueToString(bool v) { return PvtText(v, 0); }
kvl::string_base<char> PropertyValueToString(const kvl::string_base<char>& v) { return v; }
kvl::string_base<char> PropertyValueToString(const vec2& v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(const vec3& v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(const vec4& v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(const quat& v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(const mtx34& v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(const mtx44& v) { return PvtText(v, 6); }
kvl::string_base<char> PropertyValueToString(const kvl::vector<kvl::string_base<char>>& v) {
  return FormatStringList(';', v);
}
kvl::string_base<char> PropertyValueToString(const PropertyStringVector& v) { return FormatStringList(';', v); }
kvl::string_base<char> PropertyValueToString(const kvl::vector<vec3>& v) { return FormatVec3List(';', v); }

void PropertyValueFromString(kvl::string_const<char> text, char& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, unsigned char& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, short& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, unsigned short& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, int& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, unsigned int& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, long long& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, unsigned long long& out) {
  ParseValueText(PvtChars(text), out);
}
void PropertyValueFromString(kvl::string_const<char> text, float& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, double& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, bool& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, kvl::string_base<char>& out) {
  out = kvl::string_base<char>(PvtChars(text));
}
void PropertyValueFromString(kvl::string_const<char> text, vec2& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, vec3& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, vec4& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, quat& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, mtx34& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, mtx44& out) { ParseValueText(PvtChars(text), out); }
void PropertyValueFromString(kvl::string_const<char> text, kvl::vector<kvl::string_base<char>>& out) {
  out.clear();
  for (const kvl::string_base<char>& s : ParseStringList(text)) out.push_back(s);
}
void PropertyValueFromString(kvl::string_const<char> text, PropertyStringVector& out) { out = ParseStringList(text); }
void PropertyValueFromString(kvl::string_const<char> text, kvl::vector<vec3>& out) {
  out.clear();
  ScanVec3List(PvtChars(text), kValueListSeparators, out);
}

}  // namespace rtti
