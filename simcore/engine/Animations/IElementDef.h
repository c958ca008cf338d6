#pragma once
// Anim::IElementDef: the definition of one kind of pose element (its name and bones), supplied
// by the element through CPoseElement::AnimGetElementDef. Definitions are static and shared by
// every element of their kind; the element never owns its definition.
#include <cstdint>

namespace Anim {

class IElementDef {
 public:
  virtual ~IElementDef() = default;
  // The element-definition hash of GetName (ElementDefNameHash).
  virtual std::uint32_t GetNameHash() const = 0;
  virtual const char* GetName() const = 0;
  // Bit 0: bones carry a position only; bit 1: direct matrix dumps are supported.
  virtual std::uint32_t GetFlags() const = 0;
  virtual std::uint32_t GetNumBones() const = 0;
  // Null for a bone the definition does not name.
  virtual const char* GetBoneName(std::uint32_t bone) const = 0;
  // 0x100 position, 0x200 rotation, 0x400 scale animated.
  virtual std::uint32_t GetBoneFlags(std::uint32_t bone) const = 0;
  // The bone with that name hash; 0xFFFFFFFF when none.
  virtual std::uint32_t FindBone(std::uint32_t nameHash) const = 0;
  // Opaque data of the definition's kind; 0 when it has none.
  virtual std::uintptr_t GetAuxData() const = 0;
  // The definition's last query: writes its answer to `out` (never null).
  virtual void GetReserved(std::uint32_t* out) const = 0;
};

// The element-definition name hash: h = h * 41 + c over the bytes, 'A'..'Z' lowered, unsigned
// 32-bit wrapping; 0 for the empty text or null.
std::uint32_t ElementDefNameHash(const char* name);

}  // namespace Anim
