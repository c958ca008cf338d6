// The constructor of CRTTIMethod itself lives with CRTTI (it registers with the class).
#include "simcore/engine/Rtti/CRTTIMethod.h"

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/GameScript/IGSObject.h"

const char* CRTTIMethod::GetMethodClassName() const {
  if (!m_Owner) return "";
  const char* name = m_Owner->GetClassNameA();
  return name ? name : "";
}

CRTTIVoidMethod::CRTTIVoidMethod(rtti::Type* type, const char* name, Fn fn)
    : CRTTIMethod(type ? type->GetInfo() : nullptr, name, fn), m_Function(fn) {}

void CRTTIVoidMethod::CallVoid(CRTTIObject* obj) const {
  // Timed calls hand any object here; only game-script objects take void methods.
  if (dynamic_cast<IGSObject*>(obj) && m_Function) m_Function(obj);
}
