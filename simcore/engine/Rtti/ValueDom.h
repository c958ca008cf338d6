#pragma once
// The document form of reflected values (the second element of a saved field's
// [kind, value] array): scalars as numbers of their width and signedness, bools as
// booleans, math types as arrays of singles, user data as four unsigned words, texts as
// strings. Writing does not add the trailing compact-layout switch that fields add.
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"

namespace dom {
class IWriter;
}

namespace rtti {

void WriteValueToDom(dom::IWriter& w, char v);
void WriteValueToDom(dom::IWriter& w, unsigned char v);
void WriteValueToDom(dom::IWriter& w, short v);
void WriteValueToDom(dom::IWriter& w, unsigned short v);
void WriteValueToDom(dom::IWriter& w, int v);
void WriteValueToDom(dom::IWriter& w, unsigned int v);
void WriteValueToDom(dom::IWriter& w, long long v);
void WriteValueToDom(dom::IWriter& w, unsigned long long v);
void WriteValueToDom(dom::IWriter& w, float v);
void WriteValueToDom(dom::IWriter& w, double v);
void WriteValueToDom(dom::IWriter& w, bool v);
void WriteValueToDom(dom::IWriter& w, const vec2& v);
void WriteValueToDom(dom::IWriter& w, const vec3& v);
void WriteValueToDom(dom::IWriter& w, const vec4& v);
void WriteValueToDom(dom::IWriter& w, const quat& v);
void WriteValueToDom(dom::IWriter& w, const mtx34& v);
void WriteValueToDom(dom::IWriter& w, const mtx44& v);
void WriteValueToDom(dom::IWriter& w, const aabb& v);
void WriteValueToDom(dom::IWriter& w, const uint4& v);
void WriteValueToDom(dom::IWriter& w, const kvl::string_base<char>& v);

// Reads a value of the shape above; a missing element or another shape gives what the
// reader's getter answers for it (0, false, empty). Never fails.
void ReadValueFromDom(const dom::IReader::Value& v, char& out);
void ReadValueFromDom(const dom::IReader::Value& v, unsigned char& out);
void ReadValueFromDom(const dom::IReader::Value& v, short& out);
void ReadValueFromDom(const dom::IReader::Value& v, unsigned short& out);
void ReadValueFromDom(const dom::IReader::Value& v, int& out);
void ReadValueFromDom(const dom::IReader::Value& v, unsigned int& out);
void ReadValueFromDom(const dom::IReader::Value& v, long long& out);
void ReadValueFromDom(const dom::IReader::Value& v, unsigned long long& out);
void ReadValueFromDom(const dom::IReader::Value& v, float& out);
void ReadValueFromDom(const dom::IReader::Value& v, double& out);
void ReadValueFromDom(const dom::IReader::Value& v, bool& out);
void ReadValueFromDom(const dom::IReader::Value& v, vec2& out);
void ReadValueFromDom(const dom::IReader::Value& v, vec3& out);
void ReadValueFromDom(const dom::IReader::Value& v, vec4& out);
void ReadValueFromDom(const dom::IReader::Value& v, quat& out);
void ReadValueFromDom(const dom::IReader::Value& v, mtx34& out);
void ReadValueFromDom(const dom::IReader::Value& v, mtx44& out);
void ReadValueFromDom(const dom::IReader::Value& v, aabb& out);
void ReadValueFromDom(const dom::IReader::Value& v, uint4& out);
void ReadValueFromDom(const dom::IReader::Value& v, kvl::string_base<char>& out);

}  // namespace rtti

// Array framing of the wide shapes: begin, compact on, elements, end, compact off. An
// empty box is written as 0, 0, 0, -1, -1, -1.
void WriteAabbToDom(dom::IWriter& w, const aabb& box);
void WriteMtx34ToDom(dom::IWriter& w, const mtx34& m);
void WriteMtx44ToDom(dom::IWriter& w, const mtx44& m);
// Elements 0 to 5 as singles; a negative span component makes the box aabb::EMPTY.
void ReadAabbFromDomArray(aabb& box, const dom::IReader::Array& a);
// Elements 0 to 3 as singles.
void ReadFloat4FromDomArray(vec4& v, const dom::IReader::Array& a);
void ReadFloat4FromDomArray(quat& v, const dom::IReader::Array& a);
// The elements in storage order.
void ReadMtx34FromDomArray(mtx34& m, const dom::IReader::Array& a);
void ReadMtx44FromDomArray(mtx44& m, const dom::IReader::Array& a);
