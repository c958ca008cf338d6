#pragma once
// The class descriptor of a reflected class T that can be created by name: loaders, the
// pointer resolver, embedded objects and the game-object factory ask a descriptor for a new
// object, and only a descriptor that knows T can answer. Instances come from the C heap and
// are released through T's virtual deleting destructor (CRTTIObject's operator delete).
#include <cstdlib>
#include <new>
#include <type_traits>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

template <class T>
class CRTTIGameScript : public CRTTI {
  static_assert(std::is_base_of_v<CRTTIObject, T>, "created objects are reflected objects");

 public:
  // Takes CRTTI's thirteen-argument constructor unchanged.
  template <class... Args>
  explicit CRTTIGameScript(Args&&... args) : CRTTI(std::forward<Args>(args)...) {}
  ~CRTTIGameScript() override = default;

  // A new default-constructed T; null when the heap is exhausted (no constructor runs).
  IObject* CreateObject() const override { return Create(); }
  // Constructs T in `memory`, which holds at least the descriptor's instance size; the
  // owner destroys it without freeing. `memory` must not be null.
  IObject* CreateInPlace(void* memory) const override {
    return static_cast<CRTTIObject*>(::new (memory) T());
  }
  // As CreateObject, typed as the reflected part (which need not start the object).
  CRTTIObject* CreateInstance() const override { return Create(); }

 private:
  static CRTTIObject* Create() {
    void* block = std::malloc(sizeof(T));
    if (block == nullptr) return nullptr;
    return static_cast<CRTTIObject*>(::new (block) T());
  }
};
