#pragma once
// MeshConstBuffer, least form: how a per-mesh shader constant is addressed. An attribute
// info word holds the attribute's first constant slot in its low 16 bits and the slots one
// element takes in its top 8 bits; the real buffer layout comes with the renderer.
#include <cstdint>

struct MeshConstBuffer {
  using AttributeInfo = std::uint32_t;

  // The constant slot of `component` of element `element` of an attribute.
  static std::uint16_t GetConstBufferIndex(AttributeInfo info, unsigned char element, unsigned char component) {
    return static_cast<std::uint16_t>((info & 0xFFFFu) + (info >> 24) * element + component);
  }
};
