#pragma once
// Embedded object owned through a pointer member of the reflected object itself (not its
// engine or script part), for objects of class T. Setting replaces and destroys the old one.
#include <cstring>

#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"

template <class T>
class CRTTIFieldEmbeddedTObject : public CRTTIFieldEmbeddedObject {
 public:
  // `objectClass` is T's class descriptor; `offset` locates the owning pointer.
  CRTTIFieldEmbeddedTObject(const CRTTI* objectClass, int offset) : CRTTIFieldEmbeddedObject(objectClass, offset) {}
  CRTTIFieldEmbeddedTObject(const CRTTIFieldEmbeddedTObject&) = default;

  // The stored pointer; null for a null owner.
  void Get(const CRTTIObject* owner, CEmbeddedObject*& out) const override {
    out = nullptr;
    if (owner) std::memcpy(&out, reinterpret_cast<const char*>(owner) + m_Offset, sizeof(out));
  }
  // Stores `value`, then destroys the object held before (never the one just stored).
  void Set(CRTTIObject* owner, CEmbeddedObject* const& value) const override {
    if (!owner) return;
    char* member = reinterpret_cast<char*>(owner) + m_Offset;
    CEmbeddedObject* previous = nullptr;
    std::memcpy(&previous, member, sizeof(previous));
    CEmbeddedObject* stored = value;
    std::memcpy(member, &stored, sizeof(stored));
    if (previous != stored) CEmbeddedObject::DestroyEmbeddedObject(previous);
  }
};
