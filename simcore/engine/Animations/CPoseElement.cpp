#include "simcore/engine/Animations/CPoseElement.h"

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/Animations/CPose.h"
#include "simcore/engine/Animations/IElementDef.h"
#include "simcore/engine/Animations/SInternalTransform.h"

namespace Anim {

std::atomic<std::uint32_t> CPoseElement::s_NextUID{1};

CPoseElement::~CPoseElement() {
  // Leaving removes the entry, so take the last one until none is left.
  while (!m_Poses.empty()) {
    CPose* pose = m_Poses.back().m_Pose;
    if (!pose->RemovePoseElement(this)) m_Poses.pop_back();
  }
}

IPose* CPoseElement::AnimGetPose(std::uint32_t poseIndex) const {
  return poseIndex < m_Poses.size() ? m_Poses[poseIndex].m_Pose : nullptr;
}

std::uint32_t CPoseElement::AnimGetPoseIndex(const IPose* pose) const {
  if (pose == nullptr) return 0xFFFFFFFFu;
  for (std::size_t i = 0; i < m_Poses.size(); ++i)
    if (static_cast<const IPose*>(m_Poses[i].m_Pose) == pose) return static_cast<std::uint32_t>(i);
  return 0xFFFFFFFFu;
}

void CPoseElement::AnimEnableWorldXFormRestoring(bool enable) {
  if (enable)
    m_Flags |= kWorldXFormRestoringBit;
  else
    m_Flags &= ~kWorldXFormRestoringBit;
}

std::pair<const CPoseElement*, std::uint32_t> CPoseElement::AnimGetParentBone(std::uint32_t, CPose*) const {
  return {nullptr, 0xFFFFFFFFu};
}

void CPoseElement::AnimGetReferenceTransform(std::uint32_t, std::uint32_t, SInternalTransform*) const {}

bool CPoseElement::AnimRecordWorldXForm(mtx34&) const { return false; }

void CPoseElement::AnimRestoreWorldXForm(const mtx34&) {}

void CPoseElement::AddedToPose(CPose* pose, std::uint32_t elementIndex) {
  m_Poses.push_back(SPoseEntry{pose, elementIndex});
}

void CPoseElement::RemovedFromPose(CPose* pose) {
  for (std::size_t i = 0; i < m_Poses.size(); ++i) {
    if (m_Poses[i].m_Pose != pose) continue;
    // Later entries move down one place: pose indices stay in joining order.
    m_Poses.erase(m_Poses.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void CPoseElement::SetPoseElementIndex(CPose* pose, std::uint32_t elementIndex) {
  for (SPoseEntry& entry : m_Poses) {
    if (entry.m_Pose == pose) {
      entry.m_ElementIndex = elementIndex;
      return;
    }
  }
}

int CPoseElement::GetPoseElementIndex(CPose* pose) const {
  for (const SPoseEntry& entry : m_Poses)
    if (entry.m_Pose == pose) return static_cast<int>(entry.m_ElementIndex);
  return -1;
}

}  // namespace Anim
