#include "simcore/engine/Rtti/CEntityPtrResolverDeferred.h"

#include "simcore/engine/Rtti/CRTTIField.h"

void CEntityPtrResolverDeferred::ResolvePtr(CRTTIObject* owner, CRTTIField const* field, char const* text) {
  m_Records.push_back(SFieldEntityPtrInfo(owner, field, text));
}

void CEntityPtrResolverDeferred::ResolveEntityPtrs() {
  // By index: a field's text form must not add records, but if one does, it is resolved too
  // rather than invalidating an iterator.
  for (unsigned i = 0; i < m_Records.size(); ++i) {
    const SFieldEntityPtrInfo record = m_Records[i];
    if (record.m_Field != nullptr) record.m_Field->FromString(record.m_Owner, record.m_Text);
  }
  if (!m_Records.empty()) m_Records.clear();
}
