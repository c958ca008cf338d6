#pragma once
// The descriptor of an engine class whose objects are created from the descriptor alone
// through CreateObject (events created by class name, option data). The loaders'
// CreateInstance and CreateInPlace stay null: classes that loaders create carry a
// CRTTIGameScript descriptor instead.
#include <cstdlib>
#include <new>
#include <type_traits>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

template <class T>
class CRTTINative : public CRTTI {
  static_assert(std::is_base_of_v<IObject, T>, "created objects are engine objects");

 public:
  // Takes CRTTI's thirteen-argument constructor unchanged.
  template <class... Args>
  explicit CRTTINative(Args&&... args) : CRTTI(std::forward<Args>(args)...) {}
  ~CRTTINative() override = default;

  // A new default-constructed T owned by the caller (deleted through its virtual
  // destructor); null when the heap is exhausted.
  IObject* CreateObject() const override {
    void* block = std::malloc(sizeof(T));
    if (block == nullptr) return nullptr;
    return static_cast<IObject*>(::new (block) T());
  }
};
