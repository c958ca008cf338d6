#include "simcore/engine/Console/CVariableEditor.h"

#include "simcore/engine/Console/CVariable.h"

CVariableEditor* CVariableEditor::CreateVariable(CVariable* variable) { return new CVariableEditor(variable); }

CRendererPerformance* CVariableEditor::GetRPerf() { return nullptr; }

void CVariableEditor::Release() { delete this; }

int CVariableEditor::GetInt() const {
  return m_Variable && m_Variable->GetType() == EVariable_Int ? static_cast<const int&>(*m_Variable) : 0;
}

float CVariableEditor::GetFloat() const {
  return m_Variable && m_Variable->GetType() == EVariable_Float ? static_cast<const float&>(*m_Variable) : 0.0f;
}

kvl::string_base<char> CVariableEditor::GetString() const {
  if (!m_Variable || m_Variable->GetType() != EVariable_String) return kvl::string_base<char>();
  return kvl::string_base<char>(static_cast<const char*>(*m_Variable));
}
