#include "simcore/engine/Rtti/RttiUtils.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Prefab/SpawnContext.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

bool RTTITypeIsReplicable(ERTTIType type) {
  switch (type) {
    case RTTI_TYPE_CHAR: case RTTI_TYPE_UCHAR: case RTTI_TYPE_SHORT: case RTTI_TYPE_USHORT:
    case RTTI_TYPE_INT: case RTTI_TYPE_UINT: case RTTI_TYPE_INT64: case RTTI_TYPE_UINT64:
    case RTTI_TYPE_FLOAT: case RTTI_TYPE_DOUBLE: case RTTI_TYPE_BOOL: case RTTI_TYPE_VEC2:
    case RTTI_TYPE_VEC3: case RTTI_TYPE_VEC4: case RTTI_TYPE_PTR: case RTTI_TYPE_ENUM:
    case RTTI_TYPE_FLAGS: case RTTI_TYPE_PTRVECTOR: case RTTI_TYPE_QUAT: case RTTI_TYPE_MTX34:
    case RTTI_TYPE_MTX44: case RTTI_TYPE_SKIN_TAGS: case RTTI_TYPE_VEC3_VECTOR: case RTTI_TYPE_CHAR_VECTOR:
    case RTTI_TYPE_UCHAR_VECTOR: case RTTI_TYPE_SHORT_VECTOR: case RTTI_TYPE_USHORT_VECTOR:
    case RTTI_TYPE_INT_VECTOR: case RTTI_TYPE_UINT_VECTOR: case RTTI_TYPE_OBJPTR: case RTTI_TYPE_OBJPTRVECTOR:
    case RTTI_TYPE_INT64_VECTOR: case RTTI_TYPE_UINT64_VECTOR: case RTTI_TYPE_FLOAT_VECTOR:
    case RTTI_TYPE_DOUBLE_VECTOR: case RTTI_TYPE_BOOL_VECTOR: case RTTI_TYPE_VEC2_VECTOR:
    case RTTI_TYPE_VEC4_VECTOR: case RTTI_TYPE_QUAT_VECTOR: case RTTI_TYPE_MTX34_VECTOR:
    case RTTI_TYPE_MTX44_VECTOR: case RTTI_TYPE_AABB: case RTTI_TYPE_AABB_VECTOR: case RTTI_TYPE_ENTITY_PTR:
    case RTTI_TYPE_ENTITY_PTR_VECTOR: case RTTI_TYPE_USERDATA: case RTTI_TYPE_ENUM8: case RTTI_TYPE_ENUM16:
    case RTTI_TYPE_ENUM64: case RTTI_TYPE_FLAGS8: case RTTI_TYPE_FLAGS16: case RTTI_TYPE_FLAGS64:
      return true;
    default:
      return false;
  }
}

namespace RttiUtils {

namespace {

bool RuSkipped(std::uint32_t skipMask, std::size_t index) { return (skipMask >> (index % 32)) & 1u; }

// Calls visit(field) for every field of `cls`'s chain, replicated fields only when asked.
template <class Visit>
void RuWalkFields(const CRTTI* cls, bool replicated, Visit&& visit) {
  for (const CRTTI* c = cls; c; c = CRTTI::NextOnChain(cls, c)) {
    const CRTTI::FieldVector& fields = replicated ? c->GetReplicatedFields() : c->GetFields();
    for (const CRTTIField* f : fields)
      if (!visit(*f)) return;
  }
}

int RuRemaining(std::size_t size, std::uint32_t offset) {
  if (offset >= size) return 0;
  const std::size_t left = size - offset;
  return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

}  // namespace

void SerializeToBuffer(const CRTTI* cls, const CRTTIObject* obj, WordBuffer& out, ERTTIFlags mask) {
  if (!cls) return;
  RuWalkFields(cls, false, [&](const CRTTIField& f) {
    if ((f.GetFlags() & mask) == 0) return true;
    const int n = f.GetBufferDataSize(obj);
    if (n <= 0) return true;
    const unsigned first = out.size();
    out.resize(first + static_cast<unsigned>((n + 3) / 4), 0u);
    f.ToBuffer(obj, reinterpret_cast<char*>(out.data() + first), n);
    return true;
  });
}

void DeserializeFromBuffer(const CRTTI* cls, CRTTIObject* obj, std::span<const std::uint32_t>& in, ERTTIFlags mask) {
  if (!cls) return;
  RuWalkFields(cls, false, [&](const CRTTIField& f) {
    if (in.empty()) return false;
    if ((f.GetFlags() & mask) == 0) return true;
    const std::size_t bytes = in.size() * 4;
    const int available = bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
    const int n = rtti::FieldFromBufferBounded(f, obj, reinterpret_cast<const char*>(in.data()), available);
    if (n < 0) {
      in = in.subspan(in.size());
      return false;
    }
    in = in.subspan(std::min<std::size_t>(in.size(), static_cast<std::size_t>((n + 3) / 4)));
    return true;
  });
}

std::uint32_t CalcSerializationBufferSize(const CRTTIObject* obj, FieldList fields, std::uint32_t skipMask) {
  std::uint32_t total = 0;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!RuSkipped(skipMask, i)) total += static_cast<std::uint32_t>(fields[i]->GetBufferDataSize(obj));
  return total;
}

std::uint32_t SerializeToBuffer(const CRTTIObject* obj, ByteBuffer& out, std::uint32_t offset, FieldList fields,
                                std::uint32_t skipMask) {
  int remaining = RuRemaining(out.size(), offset);
  std::uint32_t written = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (RuSkipped(skipMask, i)) continue;
    const int n = fields[i]->ToBuffer(obj, reinterpret_cast<char*>(out.data()) + offset + written, remaining);
    written += static_cast<std::uint32_t>(n);
    remaining -= n;
  }
  return written;
}

std::uint32_t SerializeInitialValuesToBuffer(ByteBuffer& out, std::uint32_t offset,
                                             std::span<const cbs::PrefabEntityComponent* const> components,
                                             FieldList fields, std::uint32_t skipMask) {
  int remaining = RuRemaining(out.size(), offset);
  std::uint32_t written = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (RuSkipped(skipMask, i)) continue;
    const CRTTIField* field = fields[i];
    kvl::string_base<char> text;
    if (!SpawnContext::CalculateInitialFieldValue(components, field->GetName(), text)) continue;
    CRTTIField::Variant value;
    value.FromString(field, text);
    const unsigned n = remaining > 0 ? value.ToBuffer(out.data() + offset + written, static_cast<unsigned>(remaining), field)
                                     : 0u;
    value.Release(field->GetType());
    written += n;
    remaining -= static_cast<int>(n);
  }
  return written;
}

std::uint32_t DeserializeFromBuffer(CRTTIObject* obj, std::span<const unsigned char> in, FieldList fields,
                                    std::uint32_t skipMask) {
  if (in.empty()) return 0;
  std::size_t consumed = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (RuSkipped(skipMask, i)) continue;
    const std::size_t left = in.size() - consumed;
    const int n = rtti::FieldFromBufferBounded(*fields[i], obj, reinterpret_cast<const char*>(in.data() + consumed),
                                               left > INT_MAX ? INT_MAX : static_cast<int>(left));
    if (n < 0) break;
    consumed += static_cast<std::size_t>(n);
  }
  return static_cast<std::uint32_t>(consumed);
}

std::uint32_t CalcReplicatedFieldsSerializationBufferSize(const CRTTI* cls, const CRTTIObject* obj) {
  std::uint32_t total = 0;
  RuWalkFields(cls, true, [&](const CRTTIField& f) {
    total += static_cast<std::uint32_t>(f.GetBufferDataSize(obj));
    return true;
  });
  return total;
}

std::uint32_t SerializeReplicatedFieldsToBuffer(const CRTTI* cls, const CRTTIObject* obj, ByteBuffer& out,
                                                std::uint32_t offset) {
  int remaining = RuRemaining(out.size(), offset);
  std::uint32_t written = 0;
  RuWalkFields(cls, true, [&](const CRTTIField& f) {
    if (f.GetBufferDataSize(obj) == 0) return true;
    const int n = f.ToBuffer(obj, reinterpret_cast<char*>(out.data()) + offset + written, remaining);
    written += static_cast<std::uint32_t>(n);
    remaining -= n;
    return true;
  });
  return written;
}

std::uint32_t DeserializeReplicatedFieldsFromBuffer(const CRTTI* cls, CRTTIObject* obj,
                                                    std::span<const unsigned char> in) {
  if (in.empty()) return 0;
  std::size_t consumed = 0;
  RuWalkFields(cls, true, [&](const CRTTIField& f) {
    const std::size_t left = in.size() - consumed;
    const int n = rtti::FieldFromBufferBounded(f, obj, reinterpret_cast<const char*>(in.data() + consumed),
                                               left > INT_MAX ? INT_MAX : static_cast<int>(left));
    if (n < 0) return false;
    consumed += static_cast<std::size_t>(n);
    return true;
  });
  return static_cast<std::uint32_t>(consumed);
}

int ToBufferReplicated(const CRTTIObject* obj, char* destination, int capacity) {
  if (!obj || !destination || capacity <= 0) return 0;
  const CRTTI* cls = obj->GetRTTI();
  int position = 0;
  bool full = false;
  for (const CRTTI* c = cls; c && !full; c = CRTTI::NextOnChain(cls, c)) {
    const CRTTI::FieldVector& fields = c->GetReplicatedFields();
    if (fields.empty()) continue;
    std::memset(destination + position, 0, static_cast<std::size_t>(capacity - position));
    // Each field is written whole at the remaining capacity (a matrix takes 48 or 64 bytes).
    for (const CRTTIField* f : fields) {
      const int need = f->GetBufferDataSize(obj);
      if (need > capacity - position) {
        SC_LOG_ERROR("ToBufferReplicated: field '{}' needs {} bytes, {} remain; stream cut", f->GetName(), need,
                     capacity - position);
        full = true;
        break;
      }
      position += f->ToBuffer(obj, destination + position, capacity - position);
    }
  }
  return position;
}

int FromBufferReplicated(CRTTIObject* obj, const char* source, int size) {
  if (!obj || !source || size <= 0) return 0;
  const CRTTI* cls = obj->GetRTTI();
  int position = 0;
  for (const CRTTI* c = cls; c; c = CRTTI::NextOnChain(cls, c)) {
    for (const CRTTIField* f : c->GetReplicatedFields()) {
      const int n = rtti::FieldFromBufferBounded(*f, obj, source + position, size - position);
      if (n < 0) return position;
      position += n;
    }
  }
  return position;
}

int GetBufferReplicatedDataSize(const CRTTIObject* obj) {
  if (!obj) return 0;
  int total = 0;
  RuWalkFields(obj->GetRTTI(), true, [&](const CRTTIField& f) {
    total += f.GetBufferDataSize(obj);
    return true;
  });
  return total;
}

}  // namespace RttiUtils
