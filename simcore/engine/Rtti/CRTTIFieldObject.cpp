#include "simcore/engine/Rtti/CRTTIFieldObject.h"

#include "simcore/engine/Rtti/CRTTIObject.h"

CRTTIFieldObject::CRTTIFieldObject(const CRTTI* ptrClass) : CRTTIFieldRawPtr(ptrClass) {
  m_Type = RTTI_TYPE_OBJECT;
}

void CRTTIFieldObject::Load(CRTTIObject* owner, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const {
  CRTTIObject* object = nullptr;
  Get(owner, object);
  if (object != nullptr) object->LoadFields(in, resolver, notify);
}

void CRTTIFieldObject::Load(CRTTIObject* owner, fs::ifile& in, IPtrResolver& resolver, bool notify) const {
  CRTTIObject* object = nullptr;
  Get(owner, object);
  if (object != nullptr) {
    object->LoadFields(in, resolver, notify);
    return;
  }
  CRTTIObject scratch;
  scratch.LoadFields(in, resolver, notify);
}
