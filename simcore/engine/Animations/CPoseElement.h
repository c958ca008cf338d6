#pragma once
// Anim::CPoseElement: the part of an engine object that animation poses address (component
// hierarchies, skeletons, model objects). Each element takes a unique id from s_NextUID when it
// is built and keeps the list of poses it is in (with its index in each); the concrete class
// supplies its element definition, parent bone and reference transform. Least form: bone
// transforms, namespaces, matrix dumps and blending come with the animation runtime.
//
// An element does not own its poses; one that dies while still in a pose leaves it first, so a
// pose never holds a dead element.
#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Animations/IPoseElement.h"

struct mtx34;

namespace Anim {

class CPose;
class IElementDef;
struct SInternalTransform;

class CPoseElement : public IPoseElement {
 public:
  // Bit of the flag word that AnimEnableWorldXFormRestoring sets.
  static constexpr std::uint32_t kWorldXFormRestoringBit = 1u << 13;
  // The id the next constructed element takes (post-increment; the first element gets 1).
  static std::atomic<std::uint32_t> s_NextUID;

  CPoseElement() : m_UID(s_NextUID.fetch_add(1)) {}
  CPoseElement(const CPoseElement&) = delete;
  CPoseElement& operator=(const CPoseElement&) = delete;
  ~CPoseElement() override;

  // --- IPoseElement
  std::uint32_t AnimGetNumPoses() const override { return static_cast<std::uint32_t>(m_Poses.size()); }
  // Null when the index is not below AnimGetNumPoses.
  IPose* AnimGetPose(std::uint32_t poseIndex) const override;
  std::uint32_t AnimGetPoseIndex(const IPose* pose) const override;
  bool IsInPose(IPose* pose) const override { return AnimGetPoseIndex(pose) != 0xFFFFFFFFu; }
  void AnimEnableWorldXFormRestoring(bool enable) override;

  // --- What the concrete element supplies. The defaults answer as an element without bones.
  // The element's definition; null here.
  virtual const IElementDef* AnimGetElementDef() const { return nullptr; }
  // The element and bone that `bone` hangs from in `pose`; (null, 0xFFFFFFFF) here.
  virtual std::pair<const CPoseElement*, std::uint32_t> AnimGetParentBone(std::uint32_t bone, CPose* pose) const;
  // The reference transform of a bone for the channels in `channelMask`; nothing here.
  virtual void AnimGetReferenceTransform(std::uint32_t bone, std::uint32_t channelMask,
                                         SInternalTransform* out) const;
  // Copies the element's world matrix out; false (nothing written) here.
  virtual bool AnimRecordWorldXForm(mtx34& out) const;
  // Puts back a matrix recorded by AnimRecordWorldXForm; nothing here.
  virtual void AnimRestoreWorldXForm(const mtx34& xform);
  virtual bool CanPlayAnimActions() const { return false; }

  // --- Membership, called by the pose.
  void AddedToPose(CPose* pose, std::uint32_t elementIndex);
  // Nothing when the element is not in that pose.
  void RemovedFromPose(CPose* pose);
  // Nothing when the element is not in that pose.
  void SetPoseElementIndex(CPose* pose, std::uint32_t elementIndex);
  // The element's index in the pose; -1 when absent.
  int GetPoseElementIndex(CPose* pose) const;

  std::uint32_t GetUID() const { return m_UID; }
  // The same id under the name model objects use.
  std::uint32_t GetPoseElementId() const { return m_UID; }
  bool IsWorldXFormRestoringEnabled() const { return (m_Flags & kWorldXFormRestoringBit) != 0; }
  std::uint32_t GetPoseElementFlags() const { return m_Flags; }
  void SetPoseElementFlags(std::uint32_t flags) { m_Flags = flags; }

 private:
  struct SPoseEntry {
    CPose* m_Pose;
    std::uint32_t m_ElementIndex;
  };

  std::uint32_t m_Flags = 0;
  std::uint32_t m_UID;
  kvl::vector<SPoseEntry> m_Poses;
};

}  // namespace Anim
