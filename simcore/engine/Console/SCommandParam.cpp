#include "simcore/engine/Console/SCommandParam.h"

#include <cstdio>

SCommandParam::SCommandParam(EVariable kind, const char* defaultText) : m_Type(kind) {
  std::snprintf(m_Text, sizeof(m_Text), "%s", defaultText ? defaultText : "");
}

SCommandParam::SCommandParam(const SCommandParam& other) : m_Type(other.m_Type), m_Label(other.m_Label) {
  std::snprintf(m_Text, sizeof(m_Text), "%s", other.m_Text);
  for (unsigned i = 0; i < other.m_Strings.size(); ++i) m_Strings.push_back(other.m_Strings[i]);
}

SCommandParam& SCommandParam::operator=(const SCommandParam& other) {
  if (this == &other) return *this;
  m_Type = other.m_Type;
  std::snprintf(m_Text, sizeof(m_Text), "%s", other.m_Text);
  m_Label = other.m_Label;
  m_Strings.clear();
  for (unsigned i = 0; i < other.m_Strings.size(); ++i) m_Strings.push_back(other.m_Strings[i]);
  return *this;
}

void ParamHelpCallbackDefault(const SCommandLineInput& /*input*/,
                              kvl::vector<kvl::string_base<char>>& /*suggestions*/) {}
