#pragma once
// Anim::CPoseElement, least form: the part of an object that animation poses address. It
// carries the pose-element flags and a unique id drawn from one process-wide counter (one
// more per constructed element). Poses, element views and the bone queries come with the
// animation runtime.
#include <atomic>
#include <cstdint>

namespace Anim {

class CPoseElement {
 public:
  CPoseElement() : m_PoseElementId(NextPoseElementId()) {}
  CPoseElement(const CPoseElement&) = delete;
  CPoseElement& operator=(const CPoseElement&) = delete;
  virtual ~CPoseElement() = default;

  std::uint32_t GetPoseElementId() const { return m_PoseElementId; }
  std::uint32_t GetPoseElementFlags() const { return m_PoseElementFlags; }
  void SetPoseElementFlags(std::uint32_t flags) { m_PoseElementFlags = flags; }

  // The value the next constructed element takes.
  static std::uint32_t PeekNextPoseElementId() { return Counter().load() + 1; }

 private:
  static std::atomic<std::uint32_t>& Counter() {
    static std::atomic<std::uint32_t> s_Counter{0};
    return s_Counter;
  }
  static std::uint32_t NextPoseElementId() { return Counter().fetch_add(1) + 1; }

  std::uint32_t m_PoseElementFlags = 0;
  std::uint32_t m_PoseElementId;
};

}  // namespace Anim
