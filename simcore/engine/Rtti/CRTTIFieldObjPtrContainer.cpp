#include "simcore/engine/Rtti/CRTTIFieldObjPtrContainer.h"

#include <cstdlib>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/IPtrResolver.h"

namespace {
constexpr ERTTIEditFlags kObjPtrListEditFlags = 0x20000 | 0x2000;  // CHECK_STATUS, EXPANDABLE
}  // namespace

namespace rtti::detail {

void ObjPtrListWriteU32(char* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<char>(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t ObjPtrListReadU32(const char* in) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(in[i]);
  return v;
}

long long ObjPtrListRecordBytes(const char* fieldName, const char* in, int available,
                                int handleSize) {
  if (available < 4) {
    SC_LOG_ERROR("Handle list '{}': record of {} bytes has no count; nothing stored", fieldName,
                 available);
    return -1;
  }
  const std::uint32_t bytes = ObjPtrListReadU32(in);
  if (bytes > static_cast<std::uint32_t>(available - 4) ||
      bytes % static_cast<std::uint32_t>(handleSize) != 0) {
    SC_LOG_ERROR("Handle list '{}': {} bytes of handles with {} available; nothing stored",
                 fieldName, bytes, available - 4);
    return -1;
  }
  return bytes;
}

}  // namespace rtti::detail

CRTTIFieldObjPtrContainer::CRTTIFieldObjPtrContainer()
    : CRTTIFieldObjPtrContainer(GetRTTIManager()->FindClass("cbs::CBaseObject")) {}

CRTTIFieldObjPtrContainer::CRTTIFieldObjPtrContainer(const CRTTI* ptrClass)
    : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_OBJPTRVECTOR;
  m_EditFlags = kObjPtrListEditFlags;
}

kvl::string_base<char> CRTTIFieldObjPtrContainer::ConvertToString(const List& handles) {
  kvl::string_base<char> text;
  for (const rtti::ObjPtr& handle : handles) {
    text += CRTTIFieldObjPtr::ConvertToString(handle);
    text += ";";
  }
  return text;
}

void CRTTIFieldObjPtrContainer::ConvertFromString(const char* text, IPtrResolver::IdVector& ids) {
  rtti::detail::ForEachPtrListToken(text, [&](const char* token, std::size_t) {
    // The conversion stops at the separator that ends the token; an empty token reads 0.
    // Unsigned ids keep all 64 bits (a component handle may use the top bit) instead of
    // saturating; "-1" and other negative ids read as signed.
    const char* p = token;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '-')
      ids.push_back(std::strtoll(p, nullptr, 10));
    else
      ids.push_back(static_cast<long long>(std::strtoull(p, nullptr, 10)));
  });
}

void CRTTIFieldObjPtrContainer::ConvertFromString(const char*, List&) const {}

kvl::string_base<char> CRTTIFieldObjPtrContainer::ToString(const CRTTIObject* owner) {
  List handles;
  Get(owner, handles);
  return ConvertToString(handles);
}

void CRTTIFieldObjPtrContainer::FromString(CRTTIObject* owner, const char* text) const {
  IPtrResolver::IdVector ids;
  ConvertFromString(text, ids);
  List handles;
  handles.reserve(ids.size());
  for (long long id : ids)
    handles.push_back(rtti::detail::FindComponentByPcId(owner, static_cast<std::uint32_t>(id)));
  Set(owner, handles);
}

void CRTTIFieldObjPtrContainer::FromString(CRTTIObject* owner, const char* text,
                                           IPtrResolver& resolver) const {
  IPtrResolver::IdVector ids;
  ConvertFromString(text, ids);
  ResolvePtrs(owner, ids, resolver);
}

void CRTTIFieldObjPtrContainer::ResolvePtrs(CRTTIObject* owner, const IPtrResolver::IdVector& ids,
                                            IPtrResolver& resolver) const {
  resolver.ResolvePtrs(owner, this, ids);
}

bool CRTTIFieldObjPtrContainer::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldObjPtrContainer*>(this)->ToString(owner);
  return mine == kvl::string_base<char>(text != nullptr ? text : "");
}

void CRTTIFieldObjPtrContainer::Load(CRTTIObject* owner, ITextDeserializer& in,
                                     IPtrResolver& resolver, bool) const {
  IPtrResolver::IdVector ids;
  rtti::detail::ReadPtrChildren(in, ids);
  if (!ids.empty()) resolver.ResolvePtrs(owner, this, ids);
}

void CRTTIFieldObjPtrContainer::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver,
                                     bool) const {
  IPtrResolver::IdVector ids;
  if (rtti::detail::ReadPtrIdList(in, 8, GetName(), ids)) resolver.ResolvePtrs(owner, this, ids);
}
