#pragma once
// Callable methods of a reflected class, found by name on the class chain. A method adds
// itself to its class on construction; the class keeps the pointer and never deletes it
// (methods are statics of their class's registration and must outlive its users). One
// descriptor class per arity; calling through another arity's operation does nothing.
#include "simcore/engine/Rtti/Fwd.h"


class CRTTIMethod {
 public:
  using VoidFn = void (*)(CRTTIObject*);
  // Stores the name pointer (not copied; must live as long as the library) and appends the
  // method to `owner`'s method list (when not null). `fn` is the void function that
  // InvokeAsVoid calls; null for methods of other arities. Cannot fail.
  CRTTIMethod(CRTTI* owner, const char* name, VoidFn fn = nullptr);
  // Snapshot read-back: members come from the snapshot.
  explicit CRTTIMethod(const ClassReaderResolve&) {}
  // Copies name, class, count and function; a copy is not registered anywhere.
  CRTTIMethod(const CRTTIMethod&) = default;
  CRTTIMethod& operator=(const CRTTIMethod&) = default;
  virtual ~CRTTIMethod() = default;

  // Calls of each arity; the base does nothing (each derived class answers its own).
  virtual void CallVoid(CRTTIObject*) const {}
  virtual void Call1Arg(CRTTIObject*, void*) const {}
  virtual void Call2Arg(CRTTIObject*, void*, void*) const {}

  // Calls the void function with `obj` without the game-script check of CallVoid (the
  // by-name call of CRTTIObject). Nothing for a null object or a method of another arity:
  // calling a 1- or 2-argument function without its arguments would read garbage.
  void InvokeAsVoid(CRTTIObject* obj) const {
    if (obj && m_Fn) m_Fn(obj);
  }

  const char* GetName() const { return m_Name ? m_Name : ""; }
  const CRTTI* GetOwner() const { return m_Owner; }
  CRTTI* GetMethodClass() const { return m_Owner; }
  // The class's name; "" without a class or for an unnamed class.
  const char* GetMethodClassName() const;

  // Pending timed calls using this method; kept by their users, never acted on here.
  void IncTimeHandlerRefcount() { ++m_TimeHandlerRefcount; }
  void DecTimeHandlerRefcount() { --m_TimeHandlerRefcount; }
  int GetTimeHandlerRefcount() const { return m_TimeHandlerRefcount; }

 private:
  const char* m_Name = nullptr;
  CRTTI* m_Owner = nullptr;
  int m_TimeHandlerRefcount = 0;
  VoidFn m_Fn = nullptr;
};

// A method without arguments; CallVoid only runs for game-script objects.
class CRTTIVoidMethod : public CRTTIMethod {
 public:
  using Fn = void (*)(CRTTIObject*);
  CRTTIVoidMethod(CRTTI* owner, const char* name, Fn fn) : CRTTIMethod(owner, name, fn), m_Function(fn) {}
  // Takes the class from the type record (none when the record has no descriptor).
  CRTTIVoidMethod(rtti::Type* type, const char* name, Fn fn);
  // Nothing for a null object or one that is not a game-script object.
  void CallVoid(CRTTIObject* obj) const override;
  Fn GetFunction() const { return m_Function; }

 private:
  Fn m_Function;
};

// A method with one untyped argument (browse-list searches of the editor, for example).
class CRTTI1ArgMethod : public CRTTIMethod {
 public:
  using Fn = void (*)(CRTTIObject*, void*);
  CRTTI1ArgMethod(CRTTI* owner, const char* name, Fn fn) : CRTTIMethod(owner, name), m_Function(fn) {}
  // Nothing for a null object.
  void Call1Arg(CRTTIObject* obj, void* a) const override {
    if (obj && m_Function) m_Function(obj, a);
  }
  Fn GetFunction() const { return m_Function; }

 private:
  Fn m_Function;
};

class CRTTI2ArgMethod : public CRTTIMethod {
 public:
  using Fn = void (*)(CRTTIObject*, void*, void*);
  CRTTI2ArgMethod(CRTTI* owner, const char* name, Fn fn) : CRTTIMethod(owner, name), m_Function(fn) {}
  // Nothing for a null object.
  void Call2Arg(CRTTIObject* obj, void* a, void* b) const override {
    if (obj && m_Function) m_Function(obj, a, b);
  }
  Fn GetFunction() const { return m_Function; }

 private:
  Fn m_Function;
};
