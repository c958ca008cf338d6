// Replication set-up of a class descriptor: ordering of replicated fields, the class's
// serializer and its replication info. Run by the registry's network pass.
#include <algorithm>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRttiInfo.h"
#include "simcore/engine/Rtti/RttiSerializer.h"

namespace {

// A field is copied as raw object memory only when its value is fixed-size plain data.
// Native string fields also report a data range (the string object), but those bytes are a
// pointer: sending them would hand the receiver another process's address.
bool ReplicatedMemoryRange(const CRTTIField* field, unsigned& offset, unsigned& size) {
  offset = 0;
  size = 0;
  if (field->GetSizeType() != CRTTIField::SIZE_STATIC) return false;
  return field->GetDataRange(&offset, &size);
}

}  // namespace

void CRTTI::PrepareReplicatedFields() {
  if (m_ReplicatedFields.empty()) return;
  auto offsetOf = [](const CRTTIField* f) {
    unsigned offset = 0;
    unsigned size = 0;
    ReplicatedMemoryRange(f, offset, size);
    return offset;
  };
  std::stable_sort(m_ReplicatedFields.begin(), m_ReplicatedFields.end(),
                   [&](const CRTTIField* a, const CRTTIField* b) { return offsetOf(a) < offsetOf(b); });
  std::stable_partition(m_ReplicatedFields.begin(), m_ReplicatedFields.end(), [](const CRTTIField* f) {
    unsigned offset = 0;
    unsigned size = 0;
    return ReplicatedMemoryRange(f, offset, size);
  });
}

void CRTTI::CreateRttiSerialization() {
  if (m_ClassID == CLASS_ID_GENERATED || m_Serializer || FromClassByName("CoIGSObjectProxy")) return;
  if (IsReplicated() || IsReplicationPossible()) m_Serializer = new Net::Repl::Rtti::Serializer(this);
}

void CRTTI::PreInitializeRttiSerialization() {
  PrepareReplicatedFields();
  if (!m_Serializer) return;
  using Net::Repl::Rtti::Serializer;
  const CRTTI* start = m_pBaseClass ? m_pBaseClass : (IsEngineClass() ? nullptr : m_pNativeClass);
  m_Serializer->m_pBaseSerializer = nullptr;
  for (const CRTTI* c = start; c; c = NextOnChain(start, c))
    if (c->m_Serializer) {
      m_Serializer->m_pBaseSerializer = c->m_Serializer;
      break;
    }
  kvl::vector<Serializer::SRange> ranges;
  for (const CRTTIField* f : m_ReplicatedFields) {
    unsigned offset = 0;
    unsigned size = 0;
    if (ReplicatedMemoryRange(f, offset, size)) {
      ranges.push_back(Serializer::SRange{offset, size, f, f});
      continue;
    }
    switch (f->GetSizeType()) {
      case CRTTIField::SIZE_DYNAMIC: m_Serializer->m_DynamicFields.push_back(f); break;
      case CRTTIField::SIZE_INDIVIDUAL: m_Serializer->m_IndividualFields.push_back(f); break;
      default: m_Serializer->m_StaticFields.push_back(f); break;
    }
  }
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const Serializer::SRange& a, const Serializer::SRange& b) { return a.m_Offset < b.m_Offset; });
  m_Serializer->m_Ranges.clear();
  for (const Serializer::SRange& r : ranges) {
    if (!m_Serializer->m_Ranges.empty()) {
      Serializer::SRange& last = m_Serializer->m_Ranges.back();
      if (last.m_Offset + last.m_Size == r.m_Offset) {
        last.m_Size += r.m_Size;
        last.m_LastField = r.m_LastField;
        continue;
      }
    }
    m_Serializer->m_Ranges.push_back(r);
  }
  m_Serializer->m_Ranges.release_unused_memory();
  m_Serializer->m_State = Serializer::STATE_PREINITIALIZED;
}

void CRTTI::InitializeRttiSerialization() {
  if (!m_Serializer) return;
  std::int32_t total = 0;
  for (const Net::Repl::Rtti::Serializer* s = m_Serializer; s; s = s->m_pBaseSerializer) {
    for (const auto& r : s->m_Ranges) total += static_cast<std::int32_t>(r.m_Size);
    for (const CRTTIField* f : s->m_StaticFields) total += f->GetBufferDataSize(nullptr);
  }
  m_Serializer->m_StaticSize = total;
  m_Serializer->m_State = Net::Repl::Rtti::Serializer::STATE_INITIALIZED;
}

void CRTTI::InitializeRttiReplication() {
  if (m_ReplicationInfo || !IsReplicated()) return;
  // Components replicate through their entity; generated classes never replicate alone.
  if (FromClassByName("cbs::CComponent") || m_ClassID == CLASS_ID_GENERATED) return;
  m_ReplicationInfo = new Net::Repl::CRttiInfo(this, m_Serializer);
}

void CRTTI::DeleteReplicationData() {
  delete m_ReplicationInfo;
  m_ReplicationInfo = nullptr;
  delete m_Serializer;
  m_Serializer = nullptr;
}
