#include "simcore/engine/CBS/Persistent/CNode.h"

#include <cstring>

namespace cbs::ps {

void CNode::SetField(const char* name, const char* value) {
  if (name == nullptr) return;
  for (SField& field : m_Fields) {
    if (std::strcmp(field.m_Name.c_str(), name) == 0) {
      field.m_Value = kvl::string_base<char>(value != nullptr ? value : "");
      return;
    }
  }
  m_Fields.push_back(SField{kvl::string_base<char>(name), kvl::string_base<char>(value != nullptr ? value : "")});
}

}  // namespace cbs::ps
