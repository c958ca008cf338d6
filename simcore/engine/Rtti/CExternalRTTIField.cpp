#include "simcore/engine/Rtti/CExternalRTTIField.h"

#include "platform/basekit/logger/Logger.h"

namespace rtti::detail {

void LogShortExternalFieldImage(const char* fieldName, unsigned blockClassId) {
  SC_LOG_ERROR("CExternalRTTIField image '{}' (block 0x{:08X}): block ends before the sub-object id and offset; both 0",
               fieldName, blockClassId);
}

}  // namespace rtti::detail
