#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/ITextDeserializer.h"
#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

constexpr ERTTIEditFlags kPtrEditCheckStatus = 0x20000;
constexpr ERTTIEditFlags kPtrEditExpandable = 0x2000;
constexpr ERTTIEditFlags kPtrEditBrowseObject = 0x1000000000ull;
constexpr int kGameObjectClassId = 1;  // CGSObject
constexpr int kFirstScriptClassId = 0x10000;

long long ReadPtrLittleEndian(fs::ifile& in, int bytes, bool& ok) {
  unsigned char raw[8] = {};
  ok = in.read(raw, static_cast<std::size_t>(bytes)) == static_cast<std::size_t>(bytes);
  if (!ok) return 0;
  unsigned long long v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | raw[i];
  if (bytes == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  return static_cast<long long>(v);
}

}  // namespace

namespace rtti::detail {

// A binary id list: signed 32-bit count, then `idBytes` per id. A count of 0 or less, or
// one that the bytes left cannot hold, yields no ids (the latter logged: the document is
// damaged and must not make us reserve or read past its end).
bool ReadPtrIdList(fs::ifile& in, int idBytes, const char* fieldName, IPtrResolver::IdVector& ids) {
  bool ok = false;
  const long long count = ReadPtrLittleEndian(in, 4, ok);
  if (!ok) {
    SC_LOG_ERROR("Pointer list '{}': document ends before its count; field left unchanged", fieldName);
    return false;
  }
  if (count <= 0) return false;
  const std::int64_t left = in.length() - in.tell();
  if (left < 0 || count > left / idBytes) {
    SC_LOG_ERROR("Pointer list '{}': count {} needs {} bytes but {} remain; field left unchanged",
                 fieldName, count, count * idBytes, left);
    return false;
  }
  ids.reserve(static_cast<std::size_t>(count));
  for (long long i = 0; i < count; ++i) {
    const long long id = ReadPtrLittleEndian(in, idBytes, ok);
    if (!ok) return false;
    ids.push_back(id);
  }
  return true;
}

// Text rule shared by the containers: every "Ptr" child's value read with "%lld" (0 when
// nothing parses), in order.
void ReadPtrChildren(ITextDeserializer& in, IPtrResolver::IdVector& ids) {
  const int count = in.CountChildren("Ptr");
  if (count > 0) ids.reserve(static_cast<std::size_t>(count));
  for (bool more = in.EnterChild("Ptr"); more; more = in.EnterNextSibling("Ptr")) {
    long long id = 0;
    const char* text = in.GetNodeValue();
    if (text == nullptr || std::sscanf(text, "%lld", &id) != 1) id = 0;
    ids.push_back(id);
    in.LeaveNode();
  }
}

}  // namespace rtti::detail

namespace {

using rtti::detail::ReadPtrChildren;
using rtti::detail::ReadPtrIdList;

// The YAML field list of a "---" text loads into the owner; pointers in it stay unresolved.
void LoadOwnerFromYamlText(CRTTIObject* owner, const char* text) {
  std::string expanded;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\t')
      expanded += "    ";
    else
      expanded += *p;
  }
  CYamlDeserializer reader;
  if (owner != nullptr && reader.LoadFromString(expanded)) {
    std::unique_ptr<CPtrResolverDeferred> resolver(CreatePtrResolverDeferred());
    if (resolver) owner->LoadFields(reader, *resolver, false);
  }
}

bool PtrClassIsGameObject(const CRTTI* cls) {
  return cls->GetClassID() == kGameObjectClassId ||
         (cls->GetNativeClass() != nullptr && cls->GetNativeClass()->GetClassID() == kGameObjectClassId);
}

// Document ids are little-endian signed 64-bit values; a short read leaves 0 (no object),
// and the object-level loader sees the shortfall through the file.
long long ReadDocumentId(fs::ifile& in) {
  unsigned char bytes[8] = {};
  // In-memory files: the id is read in place, without a virtual call (a pointer record is
  // little more than its id).
  fs::vectorfile* const memory = fs::vectorfile::from(in);
  const std::int64_t at = memory != nullptr ? memory->position() : -1;
  if (at >= 0 && at < static_cast<std::int64_t>(memory->size()) &&
      memory->size() - static_cast<std::size_t>(at) >= 8) {
    std::memcpy(bytes, memory->bytes() + at, 8);
    memory->set_position(at + 8);
  } else if (in.read(bytes, 8) != 8) {
    return 0;
  }
  // Spelled out so the compiler makes it one load.
  const std::uint64_t v = std::uint64_t{bytes[0]} | std::uint64_t{bytes[1]} << 8 |
                          std::uint64_t{bytes[2]} << 16 | std::uint64_t{bytes[3]} << 24 |
                          std::uint64_t{bytes[4]} << 32 | std::uint64_t{bytes[5]} << 40 |
                          std::uint64_t{bytes[6]} << 48 | std::uint64_t{bytes[7]} << 56;
  return static_cast<long long>(v);
}

}  // namespace

CRTTIFieldWithPtr::CRTTIFieldWithPtr(ClassReaderResolve const& image) : CRTTIField(image), m_PtrClass(nullptr) {
  std::string className;
  std::uint8_t mark = 0;
  if (!image.ReadString(className) || !image.ReadValue(&mark, 1))
    SC_LOG_ERROR("Pointer field image '{}' (block 0x{:08X}): block ends before its pointed class and mark",
                 GetName(), image.GetClassId());
  m_MarkedPrivate = mark != 0;
  if (className.empty()) return;
  m_PtrClass = GetRTTIManager()->FindClass(className.c_str(), CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true);
  if (m_PtrClass == nullptr)
    SC_LOG_ERROR("Pointer field image '{}': unknown pointed class '{}'; left without one", GetName(), className);
}

void CRTTIFieldWithPtr::ParseFlagsTokenData(const char* token, std::size_t length) {
  static constexpr char kPrivate[] = "MARK_AS_PRIVATE";
  if (length != 0 && length <= sizeof(kPrivate) && std::strncmp(kPrivate, token, length) == 0) {
    m_MarkedPrivate = true;
    return;
  }
  CRTTIField::ParseFlagsTokenData(token, length);
}

bool CRTTIFieldWithPtr::IsPrivateObject() const {
  if (m_PtrClass == nullptr || m_PtrClass->IsInterface()) return false;
  if (m_MarkedPrivate) {
    const CRTTI* start = m_PtrClass->GetNativeClass() ? m_PtrClass->GetNativeClass() : m_PtrClass;
    for (const CRTTI* c = start; c; c = c->GetBaseClassPtr())
      if (PtrClassIsGameObject(c)) return true;
    return false;
  }
  // Script chains continue once into the pointed class's native class.
  const CRTTI* c = m_PtrClass;
  bool crossed = false;
  while (c != nullptr) {
    if (std::strcmp(c->GetClassNameA(), "GameObject") == 0) return m_PtrClass->IsAbstract();
    if (c->GetBaseClassPtr() != nullptr) {
      c = c->GetBaseClassPtr();
    } else if (!crossed && c->GetClassID() >= kFirstScriptClassId) {
      crossed = true;
      c = m_PtrClass->GetNativeClass();
    } else {
      c = nullptr;
    }
  }
  return false;
}

// --- Section: script-object pointer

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
    // An inline YAML field list describes the owner itself; the pointer is left alone.
    LoadOwnerFromYamlText(owner, text);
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

// --- Section: raw pointer selector

CRTTIFieldRawPtrSelector::CRTTIFieldRawPtrSelector(const CRTTI* ptrClass) : CRTTIFieldRawPtr(ptrClass) {
  m_Type = RTTI_TYPE_RAWPTR_SELECTOR;
}

bool CRTTIFieldRawPtrSelector::ParseInitToken(char key, const char* value) {
  if (key != 'M' && key != 'm') return CRTTIField::ParseInitToken(key, value);
  constexpr std::size_t kMaxPart = 255;
  const char* v = value != nullptr ? value : "";
  const char* dollar = std::strchr(v, '$');
  if (dollar == nullptr) {
    m_MethodName = kvl::string_base<char>();
    m_MethodArgs = kvl::string_base<char>(std::string(v).substr(0, kMaxPart).c_str());
  } else {
    const std::string all(v);
    const std::size_t at = static_cast<std::size_t>(dollar - v);
    m_MethodName = kvl::string_base<char>(all.substr(0, std::min(at, kMaxPart)).c_str());
    m_MethodArgs = kvl::string_base<char>(all.substr(at + 1, kMaxPart).c_str());
  }
  return true;
}

// --- Section: script-object pointer text and documents

kvl::string_base<char> CRTTIFieldPtr::ValueToString(const IGSObject* object) {
  if (object == nullptr) return kvl::string_base<char>("-1");
  return kvl::string_base<char>(std::to_string(object->GetID()).c_str());
}

IGSObject* CRTTIFieldPtr::ConvertFromString(const CRTTIObject& owner, const char* text) const {
  if (text == nullptr || *text == '\0') return nullptr;
  const int id = std::atoi(text);
  if (id == -1) return nullptr;
  return owner.FindObjectByID(id);
}

int CRTTIFieldPtr::ToBuffer(const CRTTIObject* owner, char* out, int capacity) const {
  if (capacity < kBufferSize) return 0;
  IGSObject* target = nullptr;
  Get(owner, target);
  const SRttiNetPointer pointer = target != nullptr ? target->GetNetPointer() : SRttiNetPointer();
  std::memcpy(out, pointer.m_Id.data(), pointer.m_Id.size());
  out[12] = static_cast<char>(pointer.m_Idx);
  return kBufferSize;
}

int CRTTIFieldPtr::FromBuffer(CRTTIObject* owner, const char* in) const {
  SRttiNetPointer pointer;
  std::memcpy(pointer.m_Id.data(), in, pointer.m_Id.size());
  pointer.m_Idx = static_cast<std::uint8_t>(in[12]);
  Set(owner, pointer.is_valid() ? owner->FindObjectByNetPointer(pointer) : nullptr);
  return kBufferSize;
}

kvl::string_base<char> CRTTIFieldPtr::ToString(const CRTTIObject* owner) {
  IGSObject* value = nullptr;
  Get(owner, value);
  return ConvertToString(value);
}

void CRTTIFieldPtr::FromString(CRTTIObject* owner, const char* text) const {
  if (owner == nullptr) return;
  Set(owner, ConvertFromString(*owner, text));
}

bool CRTTIFieldPtr::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const int id = text != nullptr ? std::atoi(text) : 0;
  IGSObject* value = nullptr;
  Get(owner, value);
  if (id == -1) return value == nullptr;
  return value != nullptr && value->GetID() == id;
}

void CRTTIFieldPtr::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool) const {
  int id = -1;
  const char* text = in.GetNodeValue();
  if (text == nullptr || std::sscanf(text, "%d", &id) != 1) id = -1;
  if (id == -1)
    Set(owner, nullptr);
  else
    resolver.ResolvePtr(owner, this, id);
}

void CRTTIFieldPtr::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool) const {
  bool ok = false;
  const long long id = ReadPtrLittleEndian(in, 4, ok);
  // A short record reads as no object; the object-level loader reports the shortfall.
  if (!ok || id == -1)
    Set(owner, nullptr);
  else
    resolver.ResolvePtr(owner, this, id);
}

// --- Section: script-object pointer container

kvl::string_base<char> CRTTIFieldPtrContainer::ConvertToString(const List& list) {
  std::string text;
  for (IGSObject* object : list) {
    text += object != nullptr ? std::to_string(object->GetID()) : std::string("-1");
    text += ';';
  }
  return kvl::string_base<char>(text.c_str());
}

void CRTTIFieldPtrContainer::ConvertFromString(const CRTTIObject& owner, const char* text, List& list) const {
  rtti::detail::ForEachPtrListToken(text, [&](const char* token, std::size_t length) {
    const int id = std::atoi(std::string(token, length).c_str());
    list.push_back(id == 0 || id == -1 ? nullptr : owner.FindObjectByID(id));
  });
}

kvl::string_base<char> CRTTIFieldPtrContainer::ToString(const CRTTIObject* owner) {
  List list;
  Get(owner, list);
  return ConvertToString(list);
}

void CRTTIFieldPtrContainer::FromString(CRTTIObject* owner, const char* text) const {
  if (owner == nullptr) return;
  List list;
  if (text != nullptr && std::strncmp(text, "---", 3) == 0) {
    LoadOwnerFromYamlText(owner, text);
    return;
  }
  ConvertFromString(*owner, text, list);
  Set(owner, list);
}

bool CRTTIFieldPtrContainer::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldPtrContainer*>(this)->ToString(owner);
  return std::strcmp(mine.c_str(), text != nullptr ? text : "") == 0;
}

void CRTTIFieldPtrContainer::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool) const {
  IPtrResolver::IdVector ids;
  ReadPtrChildren(in, ids);
  if (!ids.empty()) resolver.ResolvePtrs(owner, this, ids);
}

void CRTTIFieldPtrContainer::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool) const {
  IPtrResolver::IdVector ids;
  if (ReadPtrIdList(in, 4, GetName(), ids)) resolver.ResolvePtrs(owner, this, ids);
}

int CRTTIFieldPtrContainer::GetSize(const CRTTIObject* owner) const {
  List list;
  Get(owner, list);
  return static_cast<int>(list.size());
}

void CRTTIFieldPtrContainer::AddObject(CRTTIObject* owner, IGSObject* object) const {
  List list;
  Get(owner, list);
  list.push_back(object);
  Set(owner, list);
}

void CRTTIFieldPtrContainer::RemoveObject(CRTTIObject* owner, IGSObject* object) const {
  List list;
  Get(owner, list);
  List kept;
  bool removed = false;
  for (IGSObject* entry : list) {
    if (!removed && entry == object) {
      removed = true;
      continue;
    }
    kept.push_back(entry);
  }
  if (removed) Set(owner, kept);
}

void CRTTIFieldPtrContainer::Clear(CRTTIObject* owner) const { Set(owner, List()); }

// --- Section: raw pointer container

kvl::string_base<char> CRTTIFieldRawPtrContainer::ConvertToString(const List& list) {
  std::string text;
  for (CRTTIObject* object : list) {
    text += CRTTIFieldRawPtr::ConvertToString(object).c_str();
    text += ';';
  }
  return kvl::string_base<char>(text.c_str());
}

void CRTTIFieldRawPtrContainer::ConvertFromString(const char* text, List& list) {
  rtti::detail::ForEachPtrListToken(text, [&](const char* token, std::size_t length) {
    list.push_back(length == 0 ? nullptr : CRTTIFieldRawPtr::ConvertFromString(std::string(token, length).c_str()));
  });
}

kvl::string_base<char> CRTTIFieldRawPtrContainer::ToString(const CRTTIObject* owner) {
  List list;
  Get(owner, list);
  return ConvertToString(list);
}

void CRTTIFieldRawPtrContainer::FromString(CRTTIObject* owner, const char* text) const {
  if (owner == nullptr) return;
  List list;
  ConvertFromString(text, list);
  Set(owner, list);
}

bool CRTTIFieldRawPtrContainer::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldRawPtrContainer*>(this)->ToString(owner);
  return std::strcmp(mine.c_str(), text != nullptr ? text : "") == 0;
}

void CRTTIFieldRawPtrContainer::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver,
                                     bool notify) const {
  IPtrResolver::IdVector ids;
  ReadPtrChildren(in, ids);
  if (!ids.empty()) resolver.ResolvePtrs(owner, this, ids);

  // Inline objects: a block without its own id takes the next id listed above.
  std::size_t next = 0;
  for (bool more = in.EnterChild("$Object"); more; more = in.EnterNextSibling("$Object")) {
    long long id = 0;
    if (in.EnterChild("Ptr")) {
      const char* text = in.GetNodeValue();
      if (text == nullptr || std::sscanf(text, "%lld", &id) != 1) id = 0;
      in.LeaveNode();
    }
    if (id == 0 && next < ids.size())
      id = ids[next++];
    else
      resolver.ResolvePtr(owner, this, id);
    kvl::string_base<char> className;
    if (in.EnterChild("$Class")) {
      const char* text = in.GetNodeValue();
      if (text != nullptr) className = kvl::string_base<char>(text);
      in.LeaveNode();
    }
    if (CRTTIObject* object = resolver.CreateObject(className, id))
      object->LoadFields(in, resolver, notify);
    else
      SC_LOG_WARNING("Pointer list '{}': inline object of class '{}' (id {}) could not be created; skipped",
                     GetName(), className.c_str(), id);
    in.LeaveNode();
  }
}

void CRTTIFieldRawPtrContainer::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool) const {
  IPtrResolver::IdVector ids;
  if (ReadPtrIdList(in, 8, GetName(), ids)) resolver.ResolvePtrs(owner, this, ids);
}
