#include "simcore/engine/Levels/IMeshLogic.h"

#include <cstddef>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

QE_RTTI_IMPLEMENT_CLASS_EX(::rtti::gen::GeneratedDescriptor, cbs::IMeshLogic, cbs::EntityInterface::GetSTTI(), CLASS_ID_AUTO, false, false, false,
                           EMem::MEM_CBS)

namespace cbs {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void IMeshLogic::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldPIProperty(static_cast<int>(offsetof(IMeshLogic, m_LogicCollider)), RTTI_TYPE_OBJPTR),
                      "m_LogicCollider", "e:EDIT;f:EDIT;n:LogicCollider;", 0);
}
#pragma GCC diagnostic pop

}  // namespace cbs
