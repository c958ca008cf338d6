#pragma once
// A callable method of a reflected class, found by name on the class chain. The method
// adds itself to its owner on construction; the owner does not delete it (methods are
// statics of their class's registration).
#include "simcore/engine/Rtti/Fwd.h"

class CRTTIMethod {
 public:
  using VoidFn = void (*)(CRTTIObject*);
  // Stores the name pointer (not copied) and adds the method to `owner` (when not null).
  CRTTIMethod(CRTTI* owner, const char* name, VoidFn fn = nullptr);
  virtual ~CRTTIMethod() = default;
  CRTTIMethod(const CRTTIMethod&) = delete;
  CRTTIMethod& operator=(const CRTTIMethod&) = delete;

  const char* GetName() const { return m_Name ? m_Name : ""; }
  const CRTTI* GetOwner() const { return m_Owner; }
  // Calls the function with the object as its only argument; nothing for a null object or
  // a method without function.
  void CallVoid(CRTTIObject* obj) const {
    if (obj && m_Fn) m_Fn(obj);
  }

 private:
  const char* m_Name;
  CRTTI* m_Owner;
  VoidFn m_Fn;
};
