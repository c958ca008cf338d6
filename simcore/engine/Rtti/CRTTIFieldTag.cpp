#include "simcore/engine/Rtti/CRTTIFieldTag.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

template class CRTTIFieldVirtual<CTag, CRTTIFieldTag>;

namespace {

bool TagFieldSameText(const kvl::string_base<char>& value, const char* text) {
  const std::size_t n = text ? std::strlen(text) : 0;
  return value.length() == n && (n == 0 || std::memcmp(value.c_str(), text, n) == 0);
}

// One stored name; false (logged) when the file ran out.
bool TagFieldReadName(fs::ifile& in, const CRTTIField& field, kvl::string_base<char>& out) {
  const bool failedBefore = in.read_failed();
  in >> out;
  if (in.read_failed() && !failedBefore) {
    SC_LOG_ERROR("CRTTIFieldTag: field '{}': stored tag name runs past the end of the file; value kept",
                 field.GetName());
    return false;
  }
  return true;
}

void TagFieldPutU16(char* out, std::uint16_t v) {
  out[0] = static_cast<char>(v & 0xFF);
  out[1] = static_cast<char>(v >> 8);
}
std::uint16_t TagFieldGetU16(const char* in) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
}
std::uint32_t TagFieldGetU32(const char* in) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return v;
}

void TagFieldSplit(const char* text, rtti::TagVector& out) {
  out.clear();
  if (!text) return;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p != ';' && *p != '\0') continue;
    if (p != start) {
      const std::string piece(start, static_cast<std::size_t>(p - start));
      out.push_back(CTag(piece.c_str()));
    }
    if (*p == '\0') break;
    start = p + 1;
  }
}

}  // namespace

// --- Section: CRTTIFieldTag

CRTTIFieldTag::CRTTIFieldTag() {
  m_Type = RTTI_TYPE_TAG;
  m_EditFlags = 0;
}

kvl::string_base<char> CRTTIFieldTag::ToString(const CRTTIObject* obj) {
  CTag tag;
  Get(obj, tag);
  return tag.ToString();
}

void CRTTIFieldTag::FromString(CRTTIObject* obj, const char* text) const { Set(obj, CTag(text)); }

bool CRTTIFieldTag::CompareStringA(const CRTTIObject* obj, const char* text) const {
  CTag tag;
  Get(obj, tag);
  return TagFieldSameText(tag.ToString(), text);
}

void CRTTIFieldTag::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  Set(obj, CTag(in.GetNodeValue()));
}

void CRTTIFieldTag::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  kvl::string_base<char> name;
  if (!TagFieldReadName(in, *this, name)) return;
  Set(obj, CTag(name.c_str()));
}

int CRTTIFieldTag::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  if (capacity < 2) return 0;
  CTag tag;
  Get(obj, tag);
  TagFieldPutU16(out, tag.GetIndex());
  return 2;
}

int CRTTIFieldTag::FromBuffer(CRTTIObject* obj, const char* in) const {
  Set(obj, CTag::FromIndex(TagFieldGetU16(in)));
  return 2;
}

CRTTIField* CRTTIFieldTag::CreateVirtualField() const { return new (std::nothrow) CRTTIFieldVirtual<CTag, CRTTIFieldTag>(); }

void CRTTIFieldTagNativeScript::Get(const CRTTIObject* obj, CTag& out) const {
  const CRTTIObject* holder = obj->GetScriptRTTIObject();
  if (m_Getter) {
    m_Getter(holder, out);
    return;
  }
  out = *reinterpret_cast<const CTag*>(reinterpret_cast<const char*>(holder) + m_Offset);
}

void CRTTIFieldTagNativeScript::Set(CRTTIObject* obj, const CTag& value) const {
  CRTTIObject* holder = obj->GetScriptRTTIObject();
  if (m_Setter && !m_Setter(holder, value)) return;
  *reinterpret_cast<CTag*>(reinterpret_cast<char*>(holder) + m_Offset) = value;
}

// --- Section: CRTTIFieldTagContainer

CRTTIFieldTagContainer::CRTTIFieldTagContainer() {
  m_Type = RTTI_TYPE_TAG_CONTAINER;
  m_EditFlags = 0;
}

kvl::string_base<char> CRTTIFieldTagContainer::ToString(const CRTTIObject* obj) {
  rtti::TagVector tags;
  Get(obj, tags);
  kvl::string_base<char> out;
  for (unsigned i = 0; i < tags.size(); ++i) {
    if (i > 0) out.push_back(';');
    out.append(tags[i].ToString());
  }
  return out;
}

void CRTTIFieldTagContainer::FromString(CRTTIObject* obj, const char* text) const {
  rtti::TagVector tags;
  TagFieldSplit(text, tags);
  Set(obj, tags);
}

bool CRTTIFieldTagContainer::CompareStringA(const CRTTIObject* obj, const char* text) const {
  return TagFieldSameText(const_cast<CRTTIFieldTagContainer*>(this)->ToString(obj), text);
}

void CRTTIFieldTagContainer::Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver&, bool) const {
  FromString(obj, in.GetNodeValue());
}

void CRTTIFieldTagContainer::Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver&, bool) const {
  const bool failedBefore = in.read_failed();
  const std::int32_t count = static_cast<std::int32_t>(in.get_uint());
  if (in.read_failed() && !failedBefore) {
    SC_LOG_ERROR("CRTTIFieldTag: field '{}': tag count runs past the end of the file; tags kept", GetName());
    return;
  }
  if (count < 1) return;
  // Each name takes at least its 2-byte length.
  const std::int64_t remaining = in.length() - in.tell();
  if (static_cast<std::int64_t>(count) * 2 > remaining) {
    SC_LOG_ERROR("CRTTIFieldTag: field '{}': {} tags cannot fit in the {} bytes left; tags kept", GetName(), count,
                 remaining);
    return;
  }
  rtti::TagVector tags;
  tags.reserve(static_cast<unsigned>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    kvl::string_base<char> name;
    if (!TagFieldReadName(in, *this, name)) return;
    tags.push_back(CTag(name.c_str()));
  }
  Set(obj, tags);
}

// --- Section: CRTTIFieldTagContainerNativeScript

rtti::TagVector& CRTTIFieldTagContainerNativeScript::Stored(const CRTTIObject* obj) const {
  const CRTTIObject* holder = obj->GetScriptRTTIObject();
  return *reinterpret_cast<rtti::TagVector*>(const_cast<char*>(reinterpret_cast<const char*>(holder) + m_Offset));
}

void CRTTIFieldTagContainerNativeScript::Get(const CRTTIObject* obj, rtti::TagVector& out) const {
  const rtti::TagVector& stored = Stored(obj);
  if (&stored != &out) out = stored;
}

void CRTTIFieldTagContainerNativeScript::Set(CRTTIObject* obj, const rtti::TagVector& value) const {
  rtti::TagVector& stored = Stored(obj);
  if (&stored != &value) stored = value;
}

int CRTTIFieldTagContainerNativeScript::ToBuffer(const CRTTIObject* obj, char* out, int capacity) const {
  const rtti::TagVector& stored = Stored(obj);
  const int need = 2 * static_cast<int>(stored.size()) + 4;
  if (capacity < need) return 0;
  const std::uint32_t count = stored.size();
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  for (unsigned i = 0; i < stored.size(); ++i) TagFieldPutU16(out + 4 + 2 * i, stored[i].GetIndex());
  return need;
}

int CRTTIFieldTagContainerNativeScript::FromBuffer(CRTTIObject* obj, const char* in) const {
  const std::uint32_t count = TagFieldGetU32(in);
  rtti::TagVector& stored = Stored(obj);
  stored.clear();
  stored.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) stored.push_back(CTag::FromIndex(TagFieldGetU16(in + 4 + 2 * i)));
  return static_cast<int>(2 * count + 4);
}

int CRTTIFieldTagContainerNativeScript::GetBufferDataSize(const CRTTIObject* obj) const {
  return obj ? 2 * static_cast<int>(Stored(obj).size()) + 4 : 4;
}

int CRTTIFieldTagContainerNativeScript::FromBufferBounded(CRTTIObject* obj, const char* in, int available) const {
  if (!in || available < 4 || static_cast<std::int64_t>(TagFieldGetU32(in)) * 2 + 4 > available) {
    SC_LOG_ERROR("CRTTIFieldTag: buffer record of field '{}' runs past the {} bytes available; not stored", GetName(),
                 available);
    return -1;
  }
  return FromBuffer(obj, in);
}
