#pragma once
// Anim::IPose: the pose side of pose membership. A pose holds the bone transforms of its
// elements; engine code brackets membership changes with Lock / Unlock.
#include <cstdint>

namespace Anim {

class CPoseElement;

class IPose {
 public:
  virtual ~IPose() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // Takes the element in at the end; false (no change) for null or an element already in.
  virtual bool AddPoseElement(CPoseElement* element) = 0;
  // Lets the element go; false (no change) for null or an element that is not in.
  virtual bool RemovePoseElement(CPoseElement* element) = 0;
};

}  // namespace Anim
