#pragma once
// Another name for a console variable. The variable keeps a list of its aliases and unbinds
// them when it is destroyed, so an alias never reads a dead variable.
class CVariable;

class CVariableAlias {
 public:
  explicit CVariableAlias(CVariable* target = nullptr) : m_Target(target) {}
  // The mirrored variable; null once it has been destroyed.
  CVariable* GetTarget() const { return m_Target; }
  void SetTarget(CVariable* target) { m_Target = target; }

 private:
  CVariable* m_Target;
};
