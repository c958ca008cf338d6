#include "simcore/engine/CBS/Core/CWorldBase.h"

#include "platform/basekit/hash/UuidManager.h"

namespace cbs {

CWorldBase::CWorldBase() : m_UniqueId(g_UuidManager.GenerateUuid()) {}

}  // namespace cbs
