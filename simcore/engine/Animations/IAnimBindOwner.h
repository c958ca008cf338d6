#pragma once
// IAnimBindOwner: what an animation binding calls on the object it animates.
#include <cstdint>
#include <span>

class IAnimBind;
struct AnimEventInfo;
struct mtx34;
namespace Anim {
class IPoseAnimator;
}

class IAnimBindOwner {
 public:
  virtual ~IAnimBindOwner() = default;
  // The binding started playing.
  virtual void OnAnimationPlayed() = 0;
  // The element's own animation LOD level.
  virtual std::uint8_t GetAnimLod(unsigned element) const = 0;
  // The owner's animation LOD.
  virtual std::uint8_t GetAnimLod() const = 0;
  // The element local matrices the binding writes, element 0 first; null without elements.
  virtual mtx34* GetAnimLocalMatricesConteiner() = 0;
  virtual bool IsAnimUpdateEnabled(unsigned element) const = 0;
  // Events of the last evaluation, in order.
  virtual void SendAnimEvents(std::span<const AnimEventInfo> events) = 0;
  virtual bool IsAnimatorValid(const Anim::IPoseAnimator* animator) const = 0;
  virtual IAnimBind* GetAnimBindInternal() const = 0;
  // Element index of a node name; -1 when unknown.
  virtual int FindElementAnim(const char* name) const = 0;
  virtual void AnimUpdate_PreUpdateAnimPhase1_msync() = 0;
  virtual void AnimUpdate_PreUpdateAnimPhase2_msafe() = 0;
  virtual void AnimUpdate_PostUpdateAnimPhase1_msafe() {}
  virtual void AnimUpdate_PostUpdateAnimPhase2_msync() = 0;
  // The owner's class name, for diagnostics.
  virtual const char* Debug_GetName() const = 0;
};
