#include "simcore/engine/Rtti/ReplRecord.h"

#include <cstdint>
#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/RttiSerializer.h"

namespace Net::Repl::Rtti {

namespace {

bool RrAnyNode(const Serializer* s, bool dynamic) {
  for (; s; s = s->m_pBaseSerializer)
    if (!(dynamic ? s->m_DynamicFields.empty() : s->m_IndividualFields.empty())) return true;
  return false;
}

int RrDynamicSize(const Serializer* s, const CRTTIObject* obj) {
  int total = 0;
  for (; s; s = s->m_pBaseSerializer)
    for (const CRTTIField* f : s->m_DynamicFields) total += f->GetBufferDataSize(obj);
  return total;
}

// Reads one field within the record; false when it does not fit.
bool RrReadField(const CRTTIField* f, CRTTIObject* obj, const char* in, int size, int& pos) {
  const int n = rtti::FieldFromBufferBounded(*f, obj, in + pos, size - pos);
  if (n < 0) return false;
  pos += n;
  return true;
}

}  // namespace

int RecordBufferSize(const Serializer* serializer, const CRTTIObject* obj) {
  if (!serializer) return 0;
  int total = serializer->m_StaticSize != 0 ? serializer->m_StaticSize + 4 : 0;
  const int dynamicSize = RrDynamicSize(serializer, obj);
  if (dynamicSize != 0) total += dynamicSize + 4;
  for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer)
    for (const CRTTIField* f : s->m_IndividualFields) total += f->GetBufferDataSize(obj);
  return total;
}

int RecordToBuffer(const Serializer* serializer, const CRTTIObject* obj, char* out, int capacity) {
  if (!serializer || !obj) return 0;
  const int need = RecordBufferSize(serializer, obj);
  if (need > capacity || (need > 0 && out == nullptr)) {
    SC_LOG_ERROR("ReplRecord: record needs {} bytes, the buffer holds {}; nothing written", need, capacity);
    return 0;
  }
  int pos = 0;
  const char* base = reinterpret_cast<const char*>(obj);
  if (serializer->m_StaticSize != 0) {
    const std::uint32_t staticSize = static_cast<std::uint32_t>(serializer->m_StaticSize);
    std::memcpy(out + pos, &staticSize, 4);
    pos += 4;
    for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer) {
      for (const Serializer::SRange& r : s->m_Ranges) {
        std::memcpy(out + pos, base + r.m_Offset, r.m_Size);
        pos += static_cast<int>(r.m_Size);
      }
      for (const CRTTIField* f : s->m_StaticFields) pos += f->ToBuffer(obj, out + pos, capacity - pos);
    }
  }
  if (RrAnyNode(serializer, true)) {
    const std::uint32_t dynamicSize = static_cast<std::uint32_t>(RrDynamicSize(serializer, obj));
    std::memcpy(out + pos, &dynamicSize, 4);
    pos += 4;
    for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer)
      for (const CRTTIField* f : s->m_DynamicFields) pos += f->ToBuffer(obj, out + pos, capacity - pos);
  }
  for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer)
    for (const CRTTIField* f : s->m_IndividualFields) pos += f->ToBuffer(obj, out + pos, capacity - pos);
  return pos;
}

int RecordFromBuffer(const Serializer* serializer, CRTTIObject* obj, const char* in, int size) {
  if (!serializer || !obj) return 0;
  if (size < 0 || (in == nullptr && size > 0)) size = 0;
  int pos = 0;
  char* base = reinterpret_cast<char*>(obj);
  if (serializer->m_StaticSize != 0) {
    std::uint32_t staticSize = 0;
    if (size < 4) {
      SC_LOG_ERROR("ReplRecord: record of {} bytes ends before its static size", size);
      return -1;
    }
    std::memcpy(&staticSize, in, 4);
    pos = 4;
    if (staticSize != static_cast<std::uint32_t>(serializer->m_StaticSize) ||
        static_cast<std::int64_t>(staticSize) > size - pos) {
      SC_LOG_ERROR("ReplRecord: static part of {} bytes, expected {} with {} bytes left", staticSize,
                   serializer->m_StaticSize, size - pos);
      return -1;
    }
    for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer) {
      for (const Serializer::SRange& r : s->m_Ranges) {
        if (static_cast<std::int64_t>(r.m_Size) > size - pos) {
          SC_LOG_ERROR("ReplRecord: range of {} bytes runs past the record", r.m_Size);
          return -1;
        }
        std::memcpy(base + r.m_Offset, in + pos, r.m_Size);
        pos += static_cast<int>(r.m_Size);
      }
      for (const CRTTIField* f : s->m_StaticFields)
        if (!RrReadField(f, obj, in, size, pos)) return -1;
    }
  }
  if (RrAnyNode(serializer, true)) {
    if (size - pos < 4) {
      SC_LOG_ERROR("ReplRecord: record ends before its dynamic size ({} bytes left)", size - pos);
      return -1;
    }
    pos += 4;
    for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer)
      for (const CRTTIField* f : s->m_DynamicFields)
        if (!RrReadField(f, obj, in, size, pos)) return -1;
  }
  for (const Serializer* s = serializer; s; s = s->m_pBaseSerializer)
    for (const CRTTIField* f : s->m_IndividualFields)
      if (!RrReadField(f, obj, in, size, pos)) return -1;
  return pos;
}

}  // namespace Net::Repl::Rtti
