#include "rendercore/Material/MatMgr.h"

#include "platform/basekit/logger/Logger.h"

namespace MatMgr {

// No material database is loaded yet, so every request is answered with "none".
IMaterial* MatLoad(const char* name, int /*type*/, void* /*options*/, const char* requester) {
  SC_LOG_DEBUG("MatMgr: material '{}' requested by {} is not available", name ? name : "",
                 requester ? requester : "?");
  return nullptr;
}

void MatRelease(IMaterial* /*material*/) {}

}  // namespace MatMgr
