#include "simcore/engine/Rtti/CRTTIFieldString.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/text/Utf.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

template class CRTTIFieldVirtual<kvl::string_base<char>, CRTTIFieldString>;
template class CRTTIFieldVirtual<kvl::pstring, CRTTIFieldPString>;
template class CRTTIFieldVirtual<rtti::WString, CRTTIFieldWString>;
template class CRTTIFieldVirtual<rtti::StringVector, CRTTIFieldStringVector>;
template class CRTTIFieldVirtual<rtti::WStringVector, CRTTIFieldWStringVector>;
template class CRTTIFieldVirtual<rtti::PStringVector, CRTTIFieldPStringVector>;

namespace {

constexpr ERTTIEditFlags kStrFieldListEditFlags = rtti::editflags::kEdit | 0x2000;
constexpr const char kStrFieldSeparators[] = ";\n\r\t";

void StrFieldPutU32(char* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t StrFieldGetU32(const char* in) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return v;
}

// Reads one stored string; false (logged) when the file ran out or held a bad length.
template <class Str>
bool StrFieldReadOne(fs::ifile& in, const CRTTIField& field, Str& out) {
  const bool failedBefore = in.read_failed();
  in >> out;
  if (in.read_failed() && !failedBefore) {
    SC_LOG_ERROR("CRTTIFieldString: field '{}': stored text runs past the end of the file; value kept",
                 field.GetName());
    return false;
  }
  return true;
}

// u32 count then `count` strings. Every string takes at least its 2-byte length, so a count
// the rest of the file cannot hold is refused before anything is reserved.
template <class Str, class Vec, class Add>
bool StrFieldReadList(fs::ifile& in, const CRTTIField& field, Vec& out, Add&& add) {
  const bool failedBefore = in.read_failed();
  const std::uint32_t count = in.get_uint();
  if (in.read_failed() && !failedBefore) {
    SC_LOG_ERROR("CRTTIFieldString: field '{}': list count runs past the end of the file; value kept",
                 field.GetName());
    return false;
  }
  const std::int64_t remaining = in.length() - in.tell();
  if (remaining < 0 || static_cast<std::uint64_t>(count) * 2u > static_cast<std::uint64_t>(remaining)) {
    SC_LOG_ERROR("CRTTIFieldString: field '{}': list of {} texts cannot fit in the {} bytes left; value kept",
                 field.GetName(), count, remaining);
    return false;
  }
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Str s;
    if (!StrFieldReadOne(in, field, s)) return false;
    add(out, std::move(s));
  }
  return true;
}

// Appends the value text of every "Str" child, in order, after reserving their count.
template <class Vec, class Add>
void StrFieldLoadTextList(ITextDeserializer& in, Vec& out, Add&& add) {
  const int count = in.CountChildren("Str");
  if (count > 0) out.reserve(static_cast<unsigned>(count));
  if (!in.EnterChild("Str")) return;
  do {
    const char* value = in.GetNodeValue();
    add(out, value ? value : "");
    in.LeaveNode();
  } while (in.EnterNextSibling("Str"));
}

void StrFieldSplit(const char* text, rtti::StringVector& out) {
  out.clear();
  if (!text) return;
  kvl::string_view_split_any(kvl::string_view_base<char>(text), kvl::string_view_base<char>(kStrFieldSeparators),
                             out);
}

template <class Vec, class ToText>
kvl::string_base<char> StrFieldJoin(const Vec& list, ToText&& toText) {
  kvl::string_base<char> out;
  for (unsigned i = 0; i < list.size(); ++i) {
    out.append(toText(list[i]));
    out.push_back(';');
  }
  return out;
}

bool StrFieldSameText(const kvl::string_base<char>& value, const char* text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  return value.length() == n && (n == 0 || std::memcmp(value.c_str(), text, n) == 0);
}

}  // namespace

// --- Section: buffer helpers

namespace rtti::detail {

int StringToBuffer(const kvl::string_base<char>& text, char* out, int capacity) {
  const int need = static_cast<int>(text.length()) + 1;
  if (capacity < need) return 0;
  std::memcpy(out, text.c_str(), text.length());
  out[text.length()] = '\0';
  return need;
}

int StringFromBuffer(const char* in, kvl::string_base<char>& out) {
  if (!in) {
    out.clear();
    return 1;
  }
  const std::size_t n = std::strlen(in);
  out = kvl::string_base<char>(in, static_cast<std::uint32_t>(n));
  return static_cast<int>(n) + 1;
}

int WStringToBuffer(const WString& text, char* out, int capacity) {
  const int need = 2 * (static_cast<int>(text.length()) + 1);
  if (capacity < need) return 0;
  const wchar16* units = text.c_str();
  for (std::uint32_t i = 0; i < text.length(); ++i) {
    out[2 * i] = static_cast<char>(units[i] & 0xFF);
    out[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  out[need - 2] = '\0';
  out[need - 1] = '\0';
  return need;
}

int WStringFromBuffer(const char* in, WString& out) {
  out.clear();
  if (!in) return 2;
  std::uint32_t n = 0;
  WString text;
  for (;; ++n) {
    const wchar16 unit = static_cast<wchar16>(static_cast<unsigned char>(in[2 * n]) |
                                              (static_cast<unsigned char>(in[2 * n + 1]) << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  out = std::move(text);
  return 2 * (static_cast<int>(n) + 1);
}

template <class Vec, class Text>
static int StrFieldListSize(const Vec& list, Text&& text) {
  std::uint64_t total = 4;
  for (unsigned i = 0; i < list.size(); ++i) total += 4 + text(list[i]).length();
  return static_cast<int>(total);
}

template <class Vec, class Text>
static int StrFieldListToBuffer(const Vec& list, char* out, int capacity, Text&& text) {
  if (capacity < 4) return 0;
  StrFieldPutU32(out, list.size());
  int pos = 4;
  for (unsigned i = 0; i < list.size(); ++i) {
    const auto& s = text(list[i]);
    const std::uint32_t len = s.length();
    if (static_cast<std::int64_t>(pos) + 4 + len > capacity) return 0;
    StrFieldPutU32(out + pos, len);
    if (len) std::memcpy(out + pos + 4, s.c_str(), len);
    pos += 4 + static_cast<int>(len);
  }
  return pos;
}

static const kvl::string_base<char>& StrFieldNarrowText(const kvl::string_base<char>& s) { return s; }
static const kvl::pstring& StrFieldPooledText(const kvl::pstring& s) { return s; }

int StringListBufferSize(const StringVector& list) { return StrFieldListSize(list, StrFieldNarrowText); }
int StringListBufferSize(const PStringVector& list) { return StrFieldListSize(list, StrFieldPooledText); }
int StringListToBuffer(const StringVector& list, char* out, int capacity) {
  return StrFieldListToBuffer(list, out, capacity, StrFieldNarrowText);
}
int StringListToBuffer(const PStringVector& list, char* out, int capacity) {
  return StrFieldListToBuffer(list, out, capacity, StrFieldPooledText);
}

int StringListFromBuffer(const char* in, StringVector& out) {
  const std::uint32_t count = StrFieldGetU32(in);
  out.clear();
  out.resize(count);
  int pos = 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t len = StrFieldGetU32(in + pos);
    if (len) out[i] = kvl::string_base<char>(in + pos + 4, len);
    pos += 4 + static_cast<int>(len);
  }
  return pos;
}

int StringListFromBuffer(const char* in, PStringVector& out) {
  const std::uint32_t count = StrFieldGetU32(in);
  out.clear();
  out.resize(count);
  int pos = 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t len = StrFieldGetU32(in + pos);
    if (len) out[i] = kvl::pstring(in + pos + 4, len);
    pos += 4 + static_cast<int>(len);
  }
  return pos;
}

int StringRecordSize(const char* in, int available) {
  if (!in || available <= 0) return -1;
  const void* nul = std::memchr(in, 0, static_cast<std::size_t>(available));
  return nul ? static_cast<int>(static_cast<const char*>(nul) - in) + 1 : -1;
}

int WStringRecordSize(const char* in, int available) {
  if (!in) return -1;
  for (int pos = 0; pos + 1 < available; pos += 2)
    if (in[pos] == 0 && in[pos + 1] == 0) return pos + 2;
  return -1;
}

int StringListRecordSize(const char* in, int available) {
  if (!in || available < 4) return -1;
  const std::uint32_t count = StrFieldGetU32(in);
  std::int64_t pos = 4;
  // Every element takes at least its 4-byte length: refuse impossible counts up front.
  if (static_cast<std::int64_t>(count) * 4 > available - pos) return -1;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (pos + 4 > available) return -1;
    pos += 4 + static_cast<std::int64_t>(StrFieldGetU32(in + pos));
    if (pos > available) return -1;
  }
  return static_cast<int>(pos);
}

int BoundedStringFromBuffer(const CRTTIField& field, CRTTIObject* obj, const char* in, int available,
                            int (*measure)(const char*, int)) {
  if (measure(in, available) < 0) {
    SC_LOG_ERROR("CRTTIFieldString: buffer record of field '{}' runs past the {} bytes available; not stored",
                 field.GetName(), available);
    return -1;
  }
  return field.FromBuffer(obj, in);
}

}  // namespace rtti::detail

// --- Section: CRTTIFieldString

CRTTIFieldString::CRTTIFieldString() {
  m_Type = RTTI_TYPE_STRING;
  m_EditFlags = rtti::editflags::kEdit;
}

bool CRTTIFieldString::GetValueInternal(const CRTTIObject& obj, void* out) const {
  Get(&obj, *static_cast<kvl::string_base<char>*>(out));
  return true;
}

kvl::string_base<char> CRTTIFieldString::ToString(const CRTTIObject* obj) {
  kvl::string_base<char> value;
  Get(obj, value);
  return value;
}

void CRTTIFieldString::FromString(CRTTIObject* obj, const char* text) const {
  Set(obj, kvl::string_const<char>(text ? text : ""));
}

bool CRTTIFieldString::CompareStringA(const CRTTIObject* obj, const char* text) const {
  kvl::string_base<char> value;
  Get(obj, value);
  return StrFieldSameText(value, text);
}

void CRTTIFieldString::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  const char* value = in.GetNodeValue();
  Set(obj, kvl::string_const<char>(value ? value : ""));
}

void CRTTIFieldString::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  kvl::string_base<char> value;
  if (!StrFieldReadOne(in, *this, value)) return;
  Set(obj, kvl::string_const<char>(value));
}

int CRTTIFieldString::FromBufferToDom(dom::IWriter& out, const char* in) const {
  const std::size_t n = in ? std::strlen(in) : 0;
  out.String(std::string_view(in ? in : "", n));
  return static_cast<int>(n) + 1;
}

CRTTIField* CRTTIFieldString::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<kvl::string_base<char>, CRTTIFieldString>();
}

void CRTTIFieldString::ConvertFromString(const char* text, kvl::string_base<char>& out) { out = text ? text : ""; }

kvl::string_base<char> CRTTIFieldString::ConvertToString(const kvl::string_base<char>& value) { return value; }

// --- Section: CRTTIFieldPString

CRTTIFieldPString::CRTTIFieldPString() { m_Type = RTTI_TYPE_PSTRING; }

bool CRTTIFieldPString::GetValueInternal(const CRTTIObject& obj, void* out) const {
  kvl::pstring value;
  Get(&obj, value);
  std::memcpy(out, &value, sizeof(value));
  return true;
}

CRTTIField* CRTTIFieldPString::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<kvl::pstring, CRTTIFieldPString>();
}

void CRTTIFieldPString::Get(const CRTTIObject* obj, kvl::string_base<char>& out) const {
  kvl::pstring value;
  Get(obj, value);
  out = kvl::string_base<char>(value.c_str(), value.length());
}

void CRTTIFieldPString::Set(CRTTIObject* obj, kvl::string_const<char> value) const {
  Set(obj, value.length() == 0 ? kvl::pstring() : kvl::pstring(value));
}

// --- Section: CRTTIFieldWString

CRTTIFieldWString::CRTTIFieldWString() {
  m_Type = RTTI_TYPE_WSTRING;
  m_EditFlags = rtti::editflags::kEdit;
}

kvl::string_base<char> CRTTIFieldWString::ToString(const CRTTIObject* obj) {
  rtti::WString value;
  Get(obj, value);
  return ConvertToString(value);
}

void CRTTIFieldWString::FromString(CRTTIObject* obj, const char* text) const {
  rtti::WString value;
  ConvertFromString(text, value);
  Set(obj, kvl::string_const<wchar16>(value));
}

bool CRTTIFieldWString::CompareStringA(const CRTTIObject* obj, const char* text) const {
  rtti::WString value;
  Get(obj, value);
  return StrFieldSameText(ConvertToString(value), text);
}

void CRTTIFieldWString::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  FromString(obj, in.GetNodeValue());
}

void CRTTIFieldWString::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  rtti::WString value;
  if (!StrFieldReadOne(in, *this, value)) return;
  Set(obj, kvl::string_const<wchar16>(value));
}

CRTTIField* CRTTIFieldWString::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<rtti::WString, CRTTIFieldWString>();
}

void CRTTIFieldWString::ConvertFromString(const char* text, rtti::WString& out) {
  out = text ? UTF8toWString(text, std::strlen(text)) : rtti::WString();
}

kvl::string_base<char> CRTTIFieldWString::ConvertToString(const rtti::WString& value) {
  return WStringtoUTF8(value.c_str(), value.length());
}

// --- Section: CRTTIFieldStringVector

CRTTIFieldStringVector::CRTTIFieldStringVector() {
  m_Type = RTTI_TYPE_STRING_VECTOR;
  m_EditFlags = kStrFieldListEditFlags;
}

kvl::string_base<char> CRTTIFieldStringVector::ToString(const CRTTIObject* obj) {
  rtti::StringVector value;
  Get(obj, value);
  return ConvertToString(value);
}

void CRTTIFieldStringVector::FromString(CRTTIObject* obj, const char* text) const {
  rtti::StringVector value;
  ConvertFromString(text, value);
  Set(obj, value);
}

bool CRTTIFieldStringVector::CompareStringA(const CRTTIObject* obj, const char* text) const {
  rtti::StringVector value;
  Get(obj, value);
  return StrFieldSameText(ConvertToString(value), text);
}

void CRTTIFieldStringVector::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  rtti::StringVector value;
  StrFieldLoadTextList(in, value,
                       [](rtti::StringVector& v, const char* t) { v.push_back(kvl::string_base<char>(t)); });
  Set(obj, value);
}

void CRTTIFieldStringVector::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  rtti::StringVector value;
  if (!StrFieldReadList<kvl::string_base<char>>(
          in, *this, value, [](rtti::StringVector& v, kvl::string_base<char>&& s) { v.push_back(std::move(s)); }))
    return;
  Set(obj, value);
}

CRTTIField* CRTTIFieldStringVector::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<rtti::StringVector, CRTTIFieldStringVector>();
}

void CRTTIFieldStringVector::ConvertFromString(const char* text, rtti::StringVector& out) const {
  StrFieldSplit(text, out);
}

kvl::string_base<char> CRTTIFieldStringVector::ConvertToString(const rtti::StringVector& value) const {
  return StrFieldJoin(value, [](const kvl::string_base<char>& s) -> const kvl::string_base<char>& { return s; });
}

// --- Section: CRTTIFieldWStringVector

CRTTIFieldWStringVector::CRTTIFieldWStringVector() {
  m_Type = RTTI_TYPE_WSTRING_VECTOR;
  m_EditFlags = kStrFieldListEditFlags;
}

kvl::string_base<char> CRTTIFieldWStringVector::ToString(const CRTTIObject* obj) {
  rtti::WStringVector value;
  Get(obj, value);
  return ConvertToString(value);
}

void CRTTIFieldWStringVector::FromString(CRTTIObject* obj, const char* text) const {
  rtti::WStringVector value;
  ConvertFromString(text, value);
  Set(obj, value);
}

bool CRTTIFieldWStringVector::CompareStringA(const CRTTIObject* obj, const char* text) const {
  rtti::WStringVector value;
  Get(obj, value);
  return StrFieldSameText(ConvertToString(value), text);
}

void CRTTIFieldWStringVector::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  rtti::WStringVector value;
  StrFieldLoadTextList(in, value, [](rtti::WStringVector& v, const char* t) {
    v.push_back(UTF8toWString(t, std::strlen(t)));
  });
  Set(obj, value);
}

void CRTTIFieldWStringVector::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  rtti::WStringVector value;
  if (!StrFieldReadList<rtti::WString>(in, *this, value,
                                       [](rtti::WStringVector& v, rtti::WString&& s) { v.push_back(std::move(s)); }))
    return;
  Set(obj, value);
}

CRTTIField* CRTTIFieldWStringVector::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<rtti::WStringVector, CRTTIFieldWStringVector>();
}

// The text after the last separator is kept, as the narrow list does; dropping it lost the
// last item of every hand-written list that did not end in ';'.
void CRTTIFieldWStringVector::ConvertFromString(const char* text, rtti::WStringVector& out) const {
  out.clear();
  rtti::StringVector pieces;
  StrFieldSplit(text, pieces);
  out.reserve(pieces.size());
  for (unsigned i = 0; i < pieces.size(); ++i) out.push_back(UTF8toWString(pieces[i].c_str(), pieces[i].length()));
}

kvl::string_base<char> CRTTIFieldWStringVector::ConvertToString(const rtti::WStringVector& value) const {
  return StrFieldJoin(value, [](const rtti::WString& s) { return WStringtoUTF8(s.c_str(), s.length()); });
}

// --- Section: CRTTIFieldPStringVector

CRTTIFieldPStringVector::CRTTIFieldPStringVector() {
  m_Type = RTTI_TYPE_PSTRING_VECTOR;
  m_EditFlags = kStrFieldListEditFlags;
}

kvl::string_base<char> CRTTIFieldPStringVector::ToString(const CRTTIObject* obj) {
  rtti::PStringVector value;
  Get(obj, value);
  return ConvertToString(value);
}

void CRTTIFieldPStringVector::FromString(CRTTIObject* obj, const char* text) const {
  rtti::PStringVector value;
  ConvertFromString(text, value);
  Set(obj, value);
}

bool CRTTIFieldPStringVector::CompareStringA(const CRTTIObject* obj, const char* text) const {
  rtti::PStringVector value;
  Get(obj, value);
  return StrFieldSameText(ConvertToString(value), text);
}

void CRTTIFieldPStringVector::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  rtti::PStringVector value;
  StrFieldLoadTextList(in, value, [](rtti::PStringVector& v, const char* t) { v.push_back(kvl::pstring(t)); });
  Set(obj, value);
}

void CRTTIFieldPStringVector::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  rtti::PStringVector value;
  if (!StrFieldReadList<kvl::string_base<char>>(in, *this, value,
                                                [](rtti::PStringVector& v, kvl::string_base<char>&& s) {
                                                  v.push_back(kvl::pstring(s.c_str(), s.length()));
                                                }))
    return;
  Set(obj, value);
}

CRTTIField* CRTTIFieldPStringVector::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldVirtual<rtti::PStringVector, CRTTIFieldPStringVector>();
}

void CRTTIFieldPStringVector::ConvertFromString(const char* text, rtti::PStringVector& out) const {
  out.clear();
  rtti::StringVector pieces;
  StrFieldSplit(text, pieces);
  out.reserve(pieces.size());
  for (unsigned i = 0; i < pieces.size(); ++i) out.push_back(kvl::pstring(pieces[i].c_str(), pieces[i].length()));
}

kvl::string_base<char> CRTTIFieldPStringVector::ConvertToString(const rtti::PStringVector& value) const {
  return StrFieldJoin(value, [](const kvl::pstring& s) { return kvl::string_base<char>(s.c_str(), s.length()); });
}
