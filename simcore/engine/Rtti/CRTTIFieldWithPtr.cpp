#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

constexpr ERTTIEditFlags kPtrEditCheckStatus = 0x20000;
constexpr ERTTIEditFlags kPtrEditExpandable = 0x2000;
constexpr ERTTIEditFlags kPtrEditBrowseObject = 0x1000000000ull;

// Document ids are little-endian signed 64-bit values; a short read leaves 0 (no object),
// and the object-level loader sees the shortfall through the file.
long long ReadDocumentId(fs::ifile& in) {
  unsigned char bytes[8] = {};
  if (in.read(bytes, 8) != 8) return 0;
  unsigned long long v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | bytes[i];
  return static_cast<long long>(v);
}

}  // namespace

void CRTTIFieldWithPtr::ParseFlagsTokenData(const char* token, std::size_t length) {
  static constexpr char kPrivate[] = "MARK_AS_PRIVATE";
  if (length != 0 && length <= sizeof(kPrivate) && std::strncmp(kPrivate, token, length) == 0) {
    m_MarkedPrivate = true;
    return;
  }
  CRTTIField::ParseFlagsTokenData(token, length);
}

CRTTIFieldPtr::CRTTIFieldPtr(const CRTTI* ptrClass) : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_PTR;
  m_EditFlags = kPtrEditCheckStatus | kPtrEditBrowseObject;
}

CRTTIFieldPtrContainer::CRTTIFieldPtrContainer(const CRTTI* ptrClass)
    : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_PTRVECTOR;
  m_EditFlags = kPtrEditCheckStatus | kPtrEditExpandable | kPtrEditBrowseObject;
}

CRTTIFieldRawPtrContainer::CRTTIFieldRawPtrContainer(const CRTTI* ptrClass)
    : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_RAWPTRVECTOR;
  m_EditFlags = kPtrEditCheckStatus | kPtrEditExpandable;
}

CRTTIFieldRawPtr::CRTTIFieldRawPtr(const CRTTI* ptrClass) : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_RAWPTR;
  m_EditFlags = kPtrEditCheckStatus;
}

kvl::string_base<char> CRTTIFieldRawPtr::ConvertToString(const CRTTIObject* object) {
  char text[32];
  std::snprintf(text, sizeof(text), "%p", static_cast<const void*>(object));
  return kvl::string_base<char>(text);
}

CRTTIObject* CRTTIFieldRawPtr::ConvertFromString(const char* text) {
  void* p = nullptr;
  if (text == nullptr || std::sscanf(text, "%p", &p) != 1) return nullptr;
  return static_cast<CRTTIObject*>(p);
}

kvl::string_base<char> CRTTIFieldRawPtr::ToString(const CRTTIObject* owner) {
  CRTTIObject* value = nullptr;
  Get(owner, value);
  return ConvertToString(value);
}

void CRTTIFieldRawPtr::FromString(CRTTIObject* owner, const char* text) const {
  if (owner != nullptr) {
    if (CRTTIObject* p = ConvertFromString(text)) {
      Set(owner, p);
      return;
    }
  }
  if (text != nullptr && std::strncmp(text, "---", 3) == 0) {
    // An inline YAML field list describes the owner itself; the pointer is left alone and
    // pointers inside the list stay unresolved.
    std::string yaml(text);
    std::string expanded;
    expanded.reserve(yaml.size());
    for (char c : yaml) {
      if (c == '\t')
        expanded += "    ";
      else
        expanded += c;
    }
    CYamlDeserializer reader;
    if (owner != nullptr && reader.LoadFromString(expanded)) {
      std::unique_ptr<CPtrResolverDeferred> resolver(CreatePtrResolverDeferred());
      if (resolver) owner->LoadFields(reader, *resolver, false);
    }
    return;
  }
  if (owner != nullptr) Set(owner, nullptr);
}

bool CRTTIFieldRawPtr::CompareStringA(const CRTTIObject* owner, const char* text) const {
  CRTTIObject* value = nullptr;
  Get(owner, value);
  return value == ConvertFromString(text);
}

void CRTTIFieldRawPtr::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
                            bool) const {
  long long id = 0;
  const char* text = in.GetNodeValue();
  if (text == nullptr || std::sscanf(text, "%lld", &id) != 1) id = 0;
  if (id == 0)
    Set(owner, nullptr);
  else
    resolver.ResolvePtr(owner, this, id);
}

void CRTTIFieldRawPtr::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool) const {
  const long long id = ReadDocumentId(in);
  if (id == 0)
    Set(owner, nullptr);
  else
    resolver.ResolvePtr(owner, this, id);
}
