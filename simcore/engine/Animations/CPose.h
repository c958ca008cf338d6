#pragma once
// Anim::CPose, least form: the membership list of a pose (which elements, at which index).
// Each element learns of joining and leaving, so either side can answer IsInPose. The bone
// arrays, namespaces and accumulators come with the animation runtime. The pose does not own
// its elements; a pose that dies first lets every element go.
#include <cstdint>
#include <mutex>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Animations/IPose.h"

namespace Anim {

class CPose : public IPose {
 public:
  CPose() = default;
  CPose(const CPose&) = delete;
  CPose& operator=(const CPose&) = delete;
  ~CPose() override;

  void Lock() override { m_Lock.lock(); }
  void Unlock() override { m_Lock.unlock(); }
  bool AddPoseElement(CPoseElement* element) override;
  bool RemovePoseElement(CPoseElement* element) override;

  std::uint32_t GetNumElements() const { return static_cast<std::uint32_t>(m_Elements.size()); }
  // Null for an index past the end.
  CPoseElement* GetElement(std::uint32_t index) const {
    return index < m_Elements.size() ? m_Elements[index] : nullptr;
  }

 private:
  std::recursive_mutex m_Lock;
  kvl::vector<CPoseElement*> m_Elements;
};

}  // namespace Anim
