#include "simcore/engine/Rtti/BoundedBufferField.h"

#include <cstring>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace rtti {

namespace {
// Zero bytes after the copy of a record of unknown length: enough for a terminator or an
// empty count of the self-delimiting records fields write.
constexpr int kBoundedPadding = 16;
}  // namespace

int FieldFromBufferBounded(const CRTTIField& field, CRTTIObject* obj, const char* in, int available) {
  if (available < 0 || (in == nullptr && available > 0)) available = 0;
  if (const auto* bounded = dynamic_cast<const IBoundedBufferField*>(&field))
    return bounded->FromBufferBounded(obj, in, available);
  if (field.GetSizeType() == CRTTIField::SIZE_STATIC) {
    const int need = field.GetBufferDataSize(obj);
    if (need > available) {
      SC_LOG_ERROR("FieldFromBufferBounded: field '{}' needs {} bytes, {} remain; nothing read", field.GetName(), need,
                   available);
      return -1;
    }
    return field.FromBuffer(obj, in);
  }
  return FromBufferViaPaddedCopy(field, obj, in, available);
}

int FromBufferViaPaddedCopy(const CRTTIField& field, CRTTIObject* obj, const char* in, int available) {
  if (available < 0 || (in == nullptr && available > 0)) available = 0;
  // A record that delimits itself: read from a padded copy so a missing end stops in our
  // zeros instead of past the caller's data.
  std::vector<char> copy(static_cast<std::size_t>(available) + kBoundedPadding, 0);
  if (available > 0) std::memcpy(copy.data(), in, static_cast<std::size_t>(available));
  const int used = field.FromBuffer(obj, copy.data());
  if (used < 0 || used > available) {
    SC_LOG_ERROR("FieldFromBufferBounded: field '{}' read {} bytes, {} remain", field.GetName(), used, available);
    return -1;
  }
  return used;
}

}  // namespace rtti
