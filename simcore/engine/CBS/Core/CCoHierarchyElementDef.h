#pragma once
// CCoHierarchyElementDef: the animation element definition every hierarchy component shares:
// one element (":CoHierarchy") with a single bone, so animation treats any attached object as
// a one-bone skeleton. One static instance (Get); stateless.
#include "simcore/engine/Animations/IElementDef.h"

class CCoHierarchyElementDef final : public Anim::IElementDef {
 public:
  // The shared instance; never null.
  static const CCoHierarchyElementDef& Get();

  std::uint32_t GetNameHash() const override { return 0x3E6F701Bu; }
  const char* GetName() const override { return ":CoHierarchy"; }
  std::uint32_t GetFlags() const override { return 0; }
  std::uint32_t GetNumBones() const override { return 1; }
  const char* GetBoneName(std::uint32_t) const override { return nullptr; }
  std::uint32_t GetBoneFlags(std::uint32_t) const override { return 0; }
  std::uint32_t FindBone(std::uint32_t) const override { return 0xFFFFFFFFu; }
  std::uintptr_t GetAuxData() const override { return 1; }
  void GetReserved(std::uint32_t* out) const override { *out = 0; }
};
