#include "rendercore/Material/MatMgr.h"

#include <atomic>

#include "platform/basekit/logger/Logger.h"

namespace {
std::atomic<bool> g_MatMgrDeleteWhenReleased{true};
}  // namespace

namespace MatMgr {

// No material database is loaded yet, so every request is answered with "none".
IMaterial* MatLoad(const char* name, int /*type*/, void* /*options*/, const char* requester) {
  SC_LOG_DEBUG("MatMgr: material '{}' requested by {} is not available", name ? name : "",
                 requester ? requester : "?");
  return nullptr;
}

void MatRelease(IMaterial* /*material*/) {}

void DeleteWhenReleased(bool on) { g_MatMgrDeleteWhenReleased.store(on); }
bool IsDeletingWhenReleased() { return g_MatMgrDeleteWhenReleased.load(); }

}  // namespace MatMgr
