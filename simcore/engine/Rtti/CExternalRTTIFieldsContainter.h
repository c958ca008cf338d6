#pragma once
// The block that holds an entity's prefab-declared property objects: an 8-byte header (the
// dispatch pointer) followed by the storage. Offsets count from the start of the container,
// so the first usable offset is 8. It keeps no list of what it holds; the prefab property
// set constructs and destroys the objects by walking its descriptions.
#include <cstdint>

class CExternalRTTIFieldsContainter {
 public:
  // A new container with `size` bytes of storage (16-byte aligned); null when out of memory.
  static CExternalRTTIFieldsContainter* Create(std::uint32_t size);
  // Frees the block; the objects in it must have been destroyed. Null is ignored.
  static void Destroy(CExternalRTTIFieldsContainter* container);

  virtual ~CExternalRTTIFieldsContainter() = default;
  // The container's start; property objects live at start + offset.
  char* GetBase() { return reinterpret_cast<char*>(this); }

 private:
  CExternalRTTIFieldsContainter() = default;
};
