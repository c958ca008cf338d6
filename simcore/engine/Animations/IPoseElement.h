#pragma once
// Anim::IPoseElement: one animated thing as poses see it (a skeleton, a hierarchy of scene
// nodes, a model). CPoseElement implements it once for every engine class with bones.
#include <cstdint>

namespace Anim {

class IPose;

class IPoseElement {
 public:
  virtual ~IPoseElement() = default;
  virtual std::uint32_t AnimGetNumPoses() const = 0;
  // Null when the element is in no pose; the caller keeps the index below AnimGetNumPoses.
  virtual IPose* AnimGetPose(std::uint32_t poseIndex) const = 0;
  // The pose's position in the element's own list; 0xFFFFFFFF when absent.
  virtual std::uint32_t AnimGetPoseIndex(const IPose* pose) const = 0;
  // False for null or a pose the element is not in.
  virtual bool IsInPose(IPose* pose) const = 0;
  virtual void AnimEnableWorldXFormRestoring(bool enable) = 0;
};

}  // namespace Anim
