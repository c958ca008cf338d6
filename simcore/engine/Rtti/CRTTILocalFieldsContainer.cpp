#include "simcore/engine/Rtti/CRTTILocalFieldsContainer.h"

#include <new>

#include "simcore/engine/Rtti/CRTTILocalField.h"

CRTTILocalFieldsContainer::~CRTTILocalFieldsContainer() {
  // A field added twice is in the list twice but must be destroyed once.
  for (unsigned i = 0; i < m_Fields.size(); ++i) {
    CRTTIField* field = m_Fields[i];
    if (!field) continue;
    for (unsigned j = i + 1; j < m_Fields.size(); ++j)
      if (m_Fields[j] == field) m_Fields[j] = nullptr;
    delete field;
  }
}

void CRTTILocalFieldsContainer::AddLocalField(CRTTIField* field) { m_Fields.push_back(field); }

void CRTTILocalFieldsContainer::RemoveLocalField(CRTTIField* field) {
  for (unsigned i = 0; i < m_Fields.size();) {
    if (m_Fields[i] != field) {
      ++i;
      continue;
    }
    m_Fields[i] = m_Fields[m_Fields.size() - 1];
    m_Fields.pop_back();
  }
}

const CRTTIField* CRTTILocalFieldsContainer::CreateLocalField(const kvl::string_base<char>& name, ERTTIType type,
                                                              const kvl::string_base<char>& metadata,
                                                              const kvl::string_base<char>&,
                                                              const kvl::string_base<char>&) {
  const char* n = name.c_str();
  const char* m = metadata.c_str();
  CRTTIField* field = nullptr;
  switch (type) {
    case RTTI_TYPE_INT: field = new (std::nothrow) CRTTILocalFieldT<int, CRTTIFieldTyped<int>>(n, m, 0); break;
    case RTTI_TYPE_FLOAT: field = new (std::nothrow) CRTTILocalFieldT<float, CRTTIFieldTyped<float>>(n, m, 0); break;
    case RTTI_TYPE_BOOL: field = new (std::nothrow) CRTTILocalFieldT<bool, CRTTIFieldTyped<bool>>(n, m, 0); break;
    case RTTI_TYPE_STRING: field = new (std::nothrow) CRTTILocalFieldString(n, m, 0); break;
    case RTTI_TYPE_VEC2: field = new (std::nothrow) CRTTILocalFieldT<vec2, CRTTIFieldTyped<vec2>>(n, m, 0); break;
    case RTTI_TYPE_VEC3: field = new (std::nothrow) CRTTILocalFieldT<vec3, CRTTIFieldTyped<vec3>>(n, m, 0); break;
    case RTTI_TYPE_VEC4: field = new (std::nothrow) CRTTILocalFieldT<vec4, CRTTIFieldTyped<vec4>>(n, m, 0); break;
    case RTTI_TYPE_QUAT: field = new (std::nothrow) CRTTILocalFieldT<quat, CRTTIFieldTyped<quat>>(n, m, 0); break;
    default: return nullptr;
  }
  if (!field) return nullptr;
  AddLocalField(field);
  return field;
}
