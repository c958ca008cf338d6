#include "simcore/engine/Rtti/ValueDom.h"

#include "platform/basekit/dom/IWriter.h"

namespace {

void VDomWriteFloatArray(dom::IWriter& w, const float* f, int count) {
  w.BeginArray();
  w.SetOneLine(true);
  for (int i = 0; i < count; ++i) w.Float(f[i]);
  w.EndArray();
  w.SetOneLine(false);
}

void VDomReadFloatArray(const dom::IReader::Value& v, float* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = v[i].GetFloat();
}

}  // namespace

namespace rtti {

void WriteValueToDom(dom::IWriter& w, char v) { w.Int(static_cast<signed char>(v)); }
void WriteValueToDom(dom::IWriter& w, unsigned char v) { w.Uint(v); }
void WriteValueToDom(dom::IWriter& w, short v) { w.Int(v); }
void WriteValueToDom(dom::IWriter& w, unsigned short v) { w.Uint(v); }
void WriteValueToDom(dom::IWriter& w, int v) { w.Int(v); }
void WriteValueToDom(dom::IWriter& w, unsigned int v) { w.Uint(v); }
void WriteValueToDom(dom::IWriter& w, long long v) { w.Int64(v); }
void WriteValueToDom(dom::IWriter& w, unsigned long long v) { w.Uint64(v); }
void WriteValueToDom(dom::IWriter& w, float v) { w.Float(v); }
void WriteValueToDom(dom::IWriter& w, double v) { w.Double(v); }
void WriteValueToDom(dom::IWriter& w, bool v) { w.Bool(v); }
void WriteValueToDom(dom::IWriter& w, const vec2& v) {
  const float f[2] = {v.x, v.y};
  VDomWriteFloatArray(w, f, 2);
}
void WriteValueToDom(dom::IWriter& w, const vec3& v) {
  const float f[3] = {v.x, v.y, v.z};
  VDomWriteFloatArray(w, f, 3);
}
void WriteValueToDom(dom::IWriter& w, const vec4& v) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  VDomWriteFloatArray(w, f, 4);
}
void WriteValueToDom(dom::IWriter& w, const quat& v) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  VDomWriteFloatArray(w, f, 4);
}
void WriteValueToDom(dom::IWriter& w, const mtx34& v) { WriteMtx34ToDom(w, v); }
void WriteValueToDom(dom::IWriter& w, const mtx44& v) { WriteMtx44ToDom(w, v); }
void WriteValueToDom(dom::IWriter& w, const aabb& v) { WriteAabbToDom(w, v); }
void WriteValueToDom(dom::IWriter& w, const uint4& v) {
  w.BeginArray();
  w.SetOneLine(true);
  w.Uint(v.x);
  w.Uint(v.y);
  w.Uint(v.z);
  w.Uint(v.w);
  w.EndArray();
  w.SetOneLine(false);
}
void WriteValueToDom(dom::IWriter& w, const kvl::string_base<char>& v) {
  w.String(std::string_view(v.c_str(), v.length()));
}

void ReadValueFromDom(const dom::IReader::Value& v, char& out) { out = static_cast<char>(v.GetInt()); }
void ReadValueFromDom(const dom::IReader::Value& v, unsigned char& out) { out = static_cast<unsigned char>(v.GetUint()); }
void ReadValueFromDom(const dom::IReader::Value& v, short& out) { out = static_cast<short>(v.GetInt()); }
void ReadValueFromDom(const dom::IReader::Value& v, unsigned short& out) { out = static_cast<unsigned short>(v.GetUint()); }
void ReadValueFromDom(const dom::IReader::Value& v, int& out) { out = v.GetInt(); }
void ReadValueFromDom(const dom::IReader::Value& v, unsigned int& out) { out = v.GetUint(); }
void ReadValueFromDom(const dom::IReader::Value& v, long long& out) { out = v.GetInt64(); }
void ReadValueFromDom(const dom::IReader::Value& v, unsigned long long& out) { out = v.GetUint64(); }
void ReadValueFromDom(const dom::IReader::Value& v, float& out) { out = v.GetFloat(); }
void ReadValueFromDom(const dom::IReader::Value& v, double& out) { out = v.GetDouble(); }
void ReadValueFromDom(const dom::IReader::Value& v, bool& out) { out = v.GetBool(); }
void ReadValueFromDom(const dom::IReader::Value& v, vec2& out) { VDomReadFloatArray(v, &out.x, 2); }
void ReadValueFromDom(const dom::IReader::Value& v, vec3& out) { VDomReadFloatArray(v, &out.x, 3); }
void ReadValueFromDom(const dom::IReader::Value& v, vec4& out) { ReadFloat4FromDomArray(out, dom::IReader::Array(v)); }
void ReadValueFromDom(const dom::IReader::Value& v, quat& out) { ReadFloat4FromDomArray(out, dom::IReader::Array(v)); }
void ReadValueFromDom(const dom::IReader::Value& v, mtx34& out) { ReadMtx34FromDomArray(out, dom::IReader::Array(v)); }
void ReadValueFromDom(const dom::IReader::Value& v, mtx44& out) { ReadMtx44FromDomArray(out, dom::IReader::Array(v)); }
void ReadValueFromDom(const dom::IReader::Value& v, aabb& out) { ReadAabbFromDomArray(out, dom::IReader::Array(v)); }
void ReadValueFromDom(const dom::IReader::Value& v, uint4& out) {
  out = uint4(v[0].GetUint(), v[1].GetUint(), v[2].GetUint(), v[3].GetUint());
}
void ReadValueFromDom(const dom::IReader::Value& v, kvl::string_base<char>& out) {
  const char* s = v.GetString();
  out = s ? kvl::string_base<char>(s, static_cast<std::uint32_t>(v.GetStringLength())) : kvl::string_base<char>();
}

}  // namespace rtti

void WriteAabbToDom(dom::IWriter& w, const aabb& box) {
  const aabb b = box.is_empty() ? aabb::EMPTY : box;
  const float f[6] = {b.origin.x, b.origin.y, b.origin.z, b.span.x, b.span.y, b.span.z};
  VDomWriteFloatArray(w, f, 6);
}
void WriteMtx34ToDom(dom::IWriter& w, const mtx34& m) { VDomWriteFloatArray(w, &m.m[0][0], 12); }
void WriteMtx44ToDom(dom::IWriter& w, const mtx44& m) { VDomWriteFloatArray(w, &m.m[0][0], 16); }

void ReadAabbFromDomArray(aabb& box, const dom::IReader::Array& a) {
  float f[6];
  VDomReadFloatArray(a.AsValue(), f, 6);
  box = aabb(vec3(f[0], f[1], f[2]), vec3(f[3], f[4], f[5]));
  if (box.is_empty()) box = aabb::EMPTY;
}
void ReadFloat4FromDomArray(vec4& v, const dom::IReader::Array& a) { VDomReadFloatArray(a.AsValue(), &v.x, 4); }
void ReadFloat4FromDomArray(quat& v, const dom::IReader::Array& a) { VDomReadFloatArray(a.AsValue(), &v.x, 4); }
void ReadMtx34FromDomArray(mtx34& m, const dom::IReader::Array& a) { VDomReadFloatArray(a.AsValue(), &m.m[0][0], 12); }
void ReadMtx44FromDomArray(mtx44& m, const dom::IReader::Array& a) { VDomReadFloatArray(a.AsValue(), &m.m[0][0], 16); }
