#pragma once
// rtti::Type: the static type record of a reflected class. It keeps the class descriptor
// unique per class name across every module of the process through the named-instance
// registry (category 2: descriptor, 3: source record, 4: owning factory), so a second
// record of the same name shares the first one's descriptor.
#include "simcore/engine/Rtti/Fwd.h"

namespace rtti {

// Creates a class descriptor; also the mark of which type record owns the registry entries.
class IRttiFactory {
 public:
  virtual ~IRttiFactory() = default;
  // A new descriptor; never null.
  virtual CRTTI* Create() const = 0;
};

// Factory over a function (the class's generated descriptor factory).
class RttiFunctionFactory : public IRttiFactory {
 public:
  using Fn = CRTTI* (*)();
  explicit RttiFunctionFactory(Fn fn) : m_Fn(fn) {}
  CRTTI* Create() const override { return m_Fn(); }

 private:
  Fn m_Fn;
};

class Type {
 public:
  // Takes the registered descriptor of that name, or creates and registers one through the
  // factory together with the source record "file(line)".
  Type(const char* className, const IRttiFactory& factory, const char* sourceFile, int sourceLine);
  Type(const char* className, const IRttiFactory& factory);
  // Removes the registry entries only when this record created them; the descriptor stays.
  ~Type();
  Type(const Type&) = default;
  Type& operator=(const Type&) = default;

  CRTTI* GetInfo() const { return m_pInfo; }
  CRTTI* operator->() const { return m_pInfo; }
  const CRTTI* GetNativeClass() const;
  // The descriptor's name; "" when there is none.
  const char* GetClassNameA() const;
  // Adds the field to the descriptor and makes it the field's owner.
  void AddField(CRTTIField* field) const;

  friend bool operator==(const Type& a, const Type& b) { return a.m_pInfo == b.m_pInfo; }
  friend bool operator!=(const Type& a, const Type& b) { return a.m_pInfo != b.m_pInfo; }
  friend bool operator==(const Type& a, const CRTTI* b) { return a.m_pInfo == b; }
  friend bool operator!=(const Type& a, const CRTTI* b) { return a.m_pInfo != b; }
  friend bool operator==(const CRTTI* a, const Type& b) { return a == b.m_pInfo; }
  friend bool operator!=(const CRTTI* a, const Type& b) { return a != b.m_pInfo; }

  CRTTI* m_pInfo = nullptr;
  const IRttiFactory* m_Factory = nullptr;

 private:
  void Construct(const char* className, const IRttiFactory& factory, const char* sourceFile, int sourceLine);
};

// A component system object found or created by name (registry category 0).
class ISystemFactory {
 public:
  virtual ~ISystemFactory() = default;
  virtual void* Create() const = 0;
};

class SystemRef {
 public:
  // The system registered under `name`, created through the factory when absent.
  SystemRef(const char* name, const ISystemFactory& factory);
  void* Get() const { return m_System; }

 private:
  void* m_System = nullptr;
};

// Registration of one field by a class's registration routine: initialises it from its
// metadata and adds it. A rejected metadata string is fatal ("RTTI FATAL ERROR
// class.field: metadata"); should the abort handler return, the field is deleted and false
// returned.
bool RegisterField(CRTTI* cls, CRTTIField* field, const char* name, const char* info, unsigned char initFlags);

}  // namespace rtti
