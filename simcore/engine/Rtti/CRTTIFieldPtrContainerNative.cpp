#include "simcore/engine/Rtti/CRTTIFieldPtrContainerNative.h"

#include <cstdint>
#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/SRttiNetPointer.h"

namespace {

constexpr int kPtrContainerRecordBytes = 13;
static_assert(sizeof(SRttiNetPointer::Id) + 1 == kPtrContainerRecordBytes);

CGSObject* PtrContainerToEngine(IGSObject* object) { return object != nullptr ? object->ToCGSObject() : nullptr; }
IGSObject* PtrContainerToScript(CGSObject* object) { return object != nullptr ? object->ToIGSObject() : nullptr; }

}  // namespace

template <class V, class T>
V* CRTTIFieldPtrContainerNative<V, T>::Member(CRTTIObject* owner) const {
  return reinterpret_cast<V*>(reinterpret_cast<char*>(owner->GetEngineRTTIObject()) + m_Offset);
}

template <class V, class T>
const V* CRTTIFieldPtrContainerNative<V, T>::Member(const CRTTIObject* owner) const {
  return reinterpret_cast<const V*>(reinterpret_cast<const char*>(owner->GetEngineRTTIObject()) + m_Offset);
}

template <class V, class T>
int CRTTIFieldPtrContainerNative<V, T>::ToBuffer(const CRTTIObject* owner, char* out, int capacity) const {
  const V& list = *Member(owner);
  const std::uint32_t count = static_cast<std::uint32_t>(list.size());
  const long long needed = static_cast<long long>(count) * kPtrContainerRecordBytes + 4;
  if (capacity < needed) return 0;
  std::memcpy(out, &count, 4);
  char* at = out + 4;
  for (T* element : list) {
    const SRttiNetPointer pointer = element != nullptr ? element->GetNetPointer() : SRttiNetPointer();
    std::memcpy(at, pointer.m_Id.data(), pointer.m_Id.size());
    at[pointer.m_Id.size()] = static_cast<char>(pointer.m_Idx);
    at += kPtrContainerRecordBytes;
  }
  return static_cast<int>(needed);
}

template <class V, class T>
int CRTTIFieldPtrContainerNative<V, T>::ReadRecord(CRTTIObject* owner, const char* in, unsigned count) const {
  V& list = *Member(owner);
  const CRTTIObject* host = owner->GetEngineRTTIObject();
  list.clear();
  list.reserve(count);
  const char* at = in;
  for (unsigned i = 0; i < count; ++i, at += kPtrContainerRecordBytes) {
    SRttiNetPointer pointer;
    std::memcpy(pointer.m_Id.data(), at, pointer.m_Id.size());
    pointer.m_Idx = static_cast<std::uint8_t>(at[pointer.m_Id.size()]);
    T* element = nullptr;
    if (pointer.is_valid()) element = PtrContainerToEngine(host->FindObjectByNetPointer(pointer));
    list.push_back(element);
  }
  return static_cast<int>(count) * kPtrContainerRecordBytes + 4;
}

template <class V, class T>
int CRTTIFieldPtrContainerNative<V, T>::FromBuffer(CRTTIObject* owner, const char* in) const {
  std::uint32_t count = 0;
  std::memcpy(&count, in, 4);
  return ReadRecord(owner, in + 4, count);
}

template <class V, class T>
int CRTTIFieldPtrContainerNative<V, T>::FromBufferBounded(CRTTIObject* owner, const char* in, int available) const {
  std::uint32_t count = 0;
  if (available < 4 || in == nullptr) {
    SC_LOG_ERROR("CRTTIFieldPtrContainerNative: field '{}' needs 4 bytes for its count, {} left; not read",
                 GetName(), available);
    return -1;
  }
  std::memcpy(&count, in, 4);
  if (static_cast<long long>(count) * kPtrContainerRecordBytes > static_cast<long long>(available) - 4) {
    SC_LOG_ERROR("CRTTIFieldPtrContainerNative: field '{}' claims {} elements, {} bytes left; not read", GetName(),
                 count, available - 4);
    return -1;
  }
  return ReadRecord(owner, in + 4, count);
}

template <class V, class T>
int CRTTIFieldPtrContainerNative<V, T>::GetBufferDataSize(const CRTTIObject* owner) const {
  if (owner == nullptr) return 4;
  return static_cast<int>(Member(owner)->size()) * kPtrContainerRecordBytes + 4;
}

template <class V, class T>
void CRTTIFieldPtrContainerNative<V, T>::Get(const CRTTIObject* owner, List& out) const {
  const V& list = *Member(owner);
  out.clear();
  out.reserve(list.size());
  for (T* element : list) out.push_back(PtrContainerToScript(element));
}

template <class V, class T>
void CRTTIFieldPtrContainerNative<V, T>::Set(CRTTIObject* owner, const List& value) const {
  V& list = *Member(owner);
  for (T*& slot : list) {
    T* old = slot;
    slot = nullptr;
    if (m_Removed) m_Removed(owner, old);
  }
  list.clear();
  list.reserve(value.size());
  for (IGSObject* object : value) {
    T* element = PtrContainerToEngine(object);
    if (m_Admit && !m_Admit(owner, element)) continue;
    list.push_back(element);
  }
  if (m_Changed) m_Changed(owner);
}

template <class V, class T>
int CRTTIFieldPtrContainerNative<V, T>::GetSize(const CRTTIObject* owner) const {
  return static_cast<int>(Member(owner)->size());
}

template <class V, class T>
void CRTTIFieldPtrContainerNative<V, T>::AddObject(CRTTIObject* owner, IGSObject* object) const {
  T* element = PtrContainerToEngine(object);
  if (m_Admit && !m_Admit(owner, element)) return;
  Member(owner)->push_back(element);
  if (m_Changed) m_Changed(owner);
}

template <class V, class T>
void CRTTIFieldPtrContainerNative<V, T>::RemoveObject(CRTTIObject* owner, IGSObject* object) const {
  T* element = PtrContainerToEngine(object);
  V& list = *Member(owner);
  unsigned kept = 0;
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i] != element) list[kept++] = list[i];
  }
  while (list.size() > kept) list.pop_back();
  if (m_Removed) m_Removed(owner, element);
  if (element != nullptr && element->IsPrivate()) element->DeleteThis();
  if (m_Changed) m_Changed(owner);
}

template <class V, class T>
void CRTTIFieldPtrContainerNative<V, T>::Clear(CRTTIObject* owner) const {
  V& list = *Member(owner);
  for (T*& slot : list) {
    T* old = slot;
    slot = nullptr;
    if (m_Removed) m_Removed(owner, old);
    if (old != nullptr && old->IsPrivate()) old->DeleteThis();
  }
  list.clear();
  if (m_Changed) m_Changed(owner);
}

template class CRTTIFieldPtrContainerNative<CGSObjectPtrVector, CGSObject>;
