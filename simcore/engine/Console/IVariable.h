#pragma once
// A named, typed value that the console lists, prints and graphs.
#include "simcore/engine/Console/EVariable.h"
#include "platform/basekit/compat/Types.h"

class IEngineConsolePage;

class IVariable {
 public:
  // The value's storage: one pointer per kind, null when there is none.
  union VarValue {
    void* p;
    float* f;
    int* i;
    char* s;
    long long* l;
    // Releases storage of the given kind (malloc'd) and empties the slot.
    void FreeMe(EVariable kind);
  };

  virtual ~IVariable() = default;
  virtual const char* GetName() const = 0;
  virtual VarValue* Value() = 0;
  // False for aliases, which mirror another variable.
  virtual bool IsPureVariable() const = 0;
  virtual EVariable GetType() const = 0;
  virtual unsigned GetColor() const = 0;
  virtual IEngineConsolePage* GetPage() = 0;
  virtual const IEngineConsolePage* GetPage() const = 0;
  virtual bool AutoResetEnabled() const = 0;
  virtual bool IsWarningLevelExceeded() const = 0;
  virtual void EnableGraph(bool on) = 0;
  virtual bool IsGraphEnabled() const = 0;
  virtual bool WasGraphEnabledOnInit() const = 0;
  virtual bool IsAttachedProfilerEnabled() const = 0;
  // Writes "name: value" as wide text of at most size characters (terminator included).
  virtual void Print(wchar16* buffer, unsigned size) const = 0;
  virtual IVariable& operator=(int value) = 0;
  virtual IVariable& operator=(float value) = 0;
  virtual operator const float&() const = 0;
  virtual operator const int&() const = 0;
};
