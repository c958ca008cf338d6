#pragma once
// The block that holds an entity's prefab-declared property objects: the object header (the
// dispatch pointer, 8 bytes) followed by the storage. Offsets count from the start of the
// container, so the first usable offset is 8. It keeps no list of what it holds; the prefab
// property set constructs and destroys the objects by walking its descriptions. A reflected
// object so that an entity can hand it out as its sub-object 9999.
#include <cstdint>

#include "simcore/engine/Rtti/CRTTIObject.h"

class CExternalRTTIFieldsContainter : public CRTTIObject {
 public:
  // A new container with `size` bytes of storage from the entity system's field-container
  // memory (16-byte aligned, zero-filled); running out of that memory is fatal there.
  static CExternalRTTIFieldsContainter* Create(std::uint32_t size);
  // Returns the block to that memory; the objects in it must have been destroyed. Null is
  // ignored.
  static void Release(CExternalRTTIFieldsContainter* container);

  // The container's start; property objects live at start + offset.
  char* GetBase() { return reinterpret_cast<char*>(this); }

 private:
  CExternalRTTIFieldsContainter() = default;
  ~CExternalRTTIFieldsContainter() override = default;
};
