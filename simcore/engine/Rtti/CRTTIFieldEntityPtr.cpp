#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"

#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Replication/EntityPointerSerializer.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/IPtrResolver.h"
#include "simcore/engine/Rtti/UUIDPath.h"

namespace {

using EntitySerializer = Replication::Support::EntityPointerSerializer;

constexpr ERTTIEditFlags kEntityCheckStatus = 0x20000;
constexpr ERTTIEditFlags kEntityExpandable = 0x2000;

const CEmbeddedObject* EntityEmbeddedOwner(const CRTTIObject* owner) {
  const CRTTI* cls = owner != nullptr ? owner->GetRTTI() : nullptr;
  return cls != nullptr && cls->FromClass(CEmbeddedObject::GetSTTI()) ? static_cast<const CEmbeddedObject*>(owner)
                                                                       : nullptr;
}

// Paths are read from the object that really sits in the world.
const CRTTIObject* EntityPathBase(const CRTTIObject* owner) {
  const CEmbeddedObject* embedded = EntityEmbeddedOwner(owner);
  return embedded != nullptr ? embedded->GetContainingObject() : owner;
}

const CRTTIObject* EntityHolder(const CRTTIObject* owner, std::uint32_t flags) {
  return (flags & RTTI_FLAG_GAMESCRIPT) ? owner->GetScriptRTTIObject() : owner->GetEngineRTTIObject();
}

void EntityWriteU32(char* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t EntityReadU32(const char* in) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(in[i]);
  return v;
}

}  // namespace

// --- Section: single entity pointer

CRTTIFieldEntityPtr::CRTTIFieldEntityPtr(const CRTTI* ptrClass) : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_ENTITY_PTR;
  m_EditFlags = kEntityCheckStatus;
}

kvl::string_base<char> CRTTIFieldEntityPtr::ToString(const CRTTIObject* owner) {
  cbs::CEntityPointer value;
  Get(owner, value);
  if (const CEmbeddedObject* embedded = EntityEmbeddedOwner(owner))
    return UUIDPath::GetPathFromPointer(embedded->GetContainingObject(), value);
  // Outside embedded objects the authored text is the truth, whatever is held now.
  return UUIDPath::GetPrefabValue(this, owner);
}

void CRTTIFieldEntityPtr::FromString(CRTTIObject* owner, const char* text) const {
  if (owner == nullptr) return;
  cbs::CEntityPointer current;
  Get(owner, current);
  const CRTTIObject* base = owner;
  kvl::string_base<char> path(text != nullptr ? text : "");
  bool resolve = true;
  if (UUIDPath::CheckPrefabValue(this, owner, text)) {
    resolve = current.read_ptr() == nullptr;
  } else {
    base = EntityPathBase(owner);
    if (const cbs::CEntity* entity = UUIDPath::GetEntityFromCRTTIObject(base))
      path = UUIDPath::ConvertPathsToLocal(entity, text);
  }
  if (resolve) Set(owner, UUIDPath::GetPointerFromPath(base, path.c_str()));
}

bool CRTTIFieldEntityPtr::CompareStringA(const CRTTIObject* owner, const char* text) const {
  cbs::CEntityPointer value;
  Get(owner, value);
  return UUIDPath::GetPointerFromPath(EntityPathBase(owner), text) == value;
}

void CRTTIFieldEntityPtr::FromString(CRTTIObject* owner, const char* text, IPtrResolver& resolver) const {
  if (IEntityPtrResolver* entities = resolver.GetEntityPtrResolver()) entities->ResolvePtr(owner, this, text);
}

// --- Section: entity pointer list

CRTTIFieldEntityPtrContainer::CRTTIFieldEntityPtrContainer(const CRTTI* ptrClass) : CRTTIFieldWithPtr(ptrClass) {
  m_Type = RTTI_TYPE_ENTITY_PTR_VECTOR;
  m_EditFlags = kEntityCheckStatus | kEntityExpandable;
}

kvl::string_base<char> CRTTIFieldEntityPtrContainer::ToString(const CRTTIObject* owner) {
  List list;
  Get(owner, list);
  if (const CEmbeddedObject* embedded = EntityEmbeddedOwner(owner))
    return UUIDPath::GetPathsFromPointers(embedded->GetContainingObject(), list);
  return UUIDPath::GetPrefabValue(this, owner);
}

void CRTTIFieldEntityPtrContainer::FromString(CRTTIObject* owner, const char* text) const {
  if (owner == nullptr) return;
  List current;
  Get(owner, current);
  const CRTTIObject* base = owner;
  kvl::string_base<char> path(text != nullptr ? text : "");
  if (!UUIDPath::CheckPrefabValue(this, owner, text)) {
    base = EntityPathBase(owner);
    path = UUIDPath::ConvertPathsToLocal(UUIDPath::GetEntityFromCRTTIObject(base), text);
  }
  List next;
  UUIDPath::GetPointersFromPaths(base, path.c_str(), next);
  if (next.size() == current.size()) {
    bool same = true;
    for (unsigned i = 0; i < next.size() && same; ++i) same = next[i] == current[i];
    if (same) return;
  }
  Set(owner, next);
}

bool CRTTIFieldEntityPtrContainer::CompareStringA(const CRTTIObject* owner, const char* text) const {
  const kvl::string_base<char> mine = const_cast<CRTTIFieldEntityPtrContainer*>(this)->ToString(owner);
  return std::strcmp(mine.c_str(), text != nullptr ? text : "") == 0;
}

void CRTTIFieldEntityPtrContainer::FromString(CRTTIObject* owner, const char* text, IPtrResolver& resolver) const {
  if (IEntityPtrResolver* entities = resolver.GetEntityPtrResolver()) entities->ResolvePtr(owner, this, text);
}

// --- Section: single native

CRTTIFieldEntityPtrNative::CRTTIFieldEntityPtrNative(int offset, Getter getter, Setter setter)
    : CRTTIFieldEntityPtr(nullptr), m_Offset(offset), m_Setter(setter), m_Getter(getter) {}

void CRTTIFieldEntityPtrNative::Get(const CRTTIObject* owner, cbs::CEntityPointer& out) const {
  const CRTTIObject* holder = EntityHolder(owner, m_Flags);
  if (m_Getter) {
    m_Getter(holder, out);
    return;
  }
  out = *reinterpret_cast<const cbs::CEntityPointer*>(rtti::detail::PtrFieldMember(holder, m_Offset));
}

void CRTTIFieldEntityPtrNative::Set(CRTTIObject* owner, cbs::CEntityPointer value) const {
  CRTTIObject* holder = const_cast<CRTTIObject*>(EntityHolder(owner, m_Flags));
  if (m_Setter && !m_Setter(holder, value)) return;
  *reinterpret_cast<cbs::CEntityPointer*>(rtti::detail::PtrFieldMember(holder, m_Offset)) = value;
}

int CRTTIFieldEntityPtrNative::GetBufferDataSize(const CRTTIObject* owner) const {
  cbs::CEntityPointer value;
  Get(owner, value);
  return EntitySerializer::Size(value);
}

int CRTTIFieldEntityPtrNative::ToBuffer(const CRTTIObject* owner, char* out, int capacity) const {
  cbs::CEntityPointer value;
  Get(owner, value);
  const int size = EntitySerializer::Size(value);
  if (capacity < size) return 0;
  EntitySerializer::Serialize(value, out);
  return size;
}

int CRTTIFieldEntityPtrNative::FromBuffer(CRTTIObject* owner, const char* in) const {
  Set(owner, EntitySerializer::Deserialize(in, owner));
  return EntitySerializer::Size(in);
}

// --- Section: vector native

CRTTIFieldVectorEntityPtrNative::CRTTIFieldVectorEntityPtrNative(int offset, AddCallback add, RemoveCallback remove,
                                                                 ChangeCallback change)
    : CRTTIFieldEntityPtrContainer(nullptr), m_Offset(offset), m_Add(add), m_Remove(remove), m_Change(change) {}

CRTTIFieldEntityPtrContainer::List& CRTTIFieldVectorEntityPtrNative::Member(const CRTTIObject* owner) const {
  return *reinterpret_cast<List*>(rtti::detail::PtrFieldMember(EntityHolder(owner, m_Flags), m_Offset));
}

void CRTTIFieldVectorEntityPtrNative::Get(const CRTTIObject* owner, List& out) const {
  out.clear();
  for (const cbs::CEntityPointer& p : Member(owner)) out.push_back(p);
}

void CRTTIFieldVectorEntityPtrNative::Set(CRTTIObject* owner, const List& value) const {
  List& member = Member(owner);
  // The new list may alias the member list (a copy protects it from the resets below).
  const List incoming = value;
  for (unsigned i = 0; i < member.size(); ++i) {
    const cbs::CEntityPointer old = member[i];
    member[i] = cbs::CEntityPointer();
    if (m_Remove) m_Remove(owner, this, member, old);
  }
  member.clear();
  member.reserve(incoming.size());
  for (const cbs::CEntityPointer& p : incoming)
    if (!m_Add || m_Add(owner, this, member, p)) member.push_back(p);
  if (m_Change) m_Change(owner, this, member);
}

int CRTTIFieldVectorEntityPtrNative::GetSize(const CRTTIObject* owner) const {
  return static_cast<int>(Member(owner).size());
}

int CRTTIFieldVectorEntityPtrNative::PointersDataSize(const CRTTIObject* owner) const {
  int total = 0;
  for (const cbs::CEntityPointer& p : Member(owner)) total += EntitySerializer::Size(p);
  return total;
}

int CRTTIFieldVectorEntityPtrNative::GetBufferDataSize(const CRTTIObject* owner) const {
  return PointersDataSize(owner) + 4;
}

int CRTTIFieldVectorEntityPtrNative::ToBuffer(const CRTTIObject* owner, char* out, int capacity) const {
  const int n = PointersDataSize(owner);
  if (capacity < n + 4) return 0;
  EntityWriteU32(out, static_cast<std::uint32_t>(n));
  int at = 4;
  for (const cbs::CEntityPointer& p : Member(owner)) {
    EntitySerializer::Serialize(p, out + at);
    at += EntitySerializer::Size(p);
  }
  return at;
}

int CRTTIFieldVectorEntityPtrNative::ReadRecord(CRTTIObject* owner, const char* in, std::uint32_t bytes) const {
  List list;
  if (bytes > 13) list.reserve(bytes / 14);
  std::uint32_t used = 0;
  while (used < bytes) {
    list.push_back(EntitySerializer::Deserialize(in + 4 + used, owner));
    used += static_cast<std::uint32_t>(EntitySerializer::Size(in + 4 + used));
  }
  Set(owner, list);
  return static_cast<int>(used + 4);
}

int CRTTIFieldVectorEntityPtrNative::FromBuffer(CRTTIObject* owner, const char* in) const {
  return ReadRecord(owner, in, EntityReadU32(in));
}

int CRTTIFieldVectorEntityPtrNative::FromBufferBounded(CRTTIObject* owner, const char* in, int available) const {
  if (available < 4) {
    SC_LOG_ERROR("Entity pointer list '{}': record of {} bytes has no count; nothing stored", GetName(), available);
    return -1;
  }
  const std::uint32_t bytes = EntityReadU32(in);
  if (bytes > static_cast<std::uint32_t>(available - 4) || bytes % EntitySerializer::kSize != 0) {
    SC_LOG_ERROR("Entity pointer list '{}': {} bytes of pointers with {} available; nothing stored", GetName(), bytes,
                 available - 4);
    return -1;
  }
  return ReadRecord(owner, in, bytes);
}
