#pragma once
// Typed read access to one console variable for editor-side readers. Does not own the variable.
#include "platform/basekit/kvl/string.h"

class CVariable;
class CRendererPerformance;

struct CVariableEditor {
  // A new editor over variable (not copied). Release it with Release.
  static CVariableEditor* CreateVariable(CVariable* variable);
  // The engine's statistics record; null until the statistics pages exist.
  static CRendererPerformance* GetRPerf();

  explicit CVariableEditor(CVariable* variable) : m_Variable(variable) {}

  // Deletes the editor.
  virtual void Release();
  // 0 when the variable is not an int.
  virtual int GetInt() const;
  // 0.0 when the variable is not a float.
  virtual float GetFloat() const;
  // A copy of the text; empty when not a string or without storage.
  virtual kvl::string_base<char> GetString() const;
  virtual ~CVariableEditor() = default;

  CVariable* m_Variable;
};
