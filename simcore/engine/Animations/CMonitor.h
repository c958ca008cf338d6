#pragma once
// Anim::CMonitor, least form: the animation monitor the engine's start-up answers and the
// tick brackets (a pre-update before the levels, a post-update after them). The monitor's
// recording and display come with the animation runtime; here the brackets are counted.
// Process-wide; the tick calls it on the logic thread.
#include <atomic>
#include <cstdint>

namespace Anim {

class CMonitor {
 public:
  // The monitor; made on first use when `create`, else null until then.
  static CMonitor* GetInstance(bool create);
  void PreUpdateFrame() { m_PreUpdates.fetch_add(1, std::memory_order_relaxed); }
  void PostUpdateFrame() { m_PostUpdates.fetch_add(1, std::memory_order_relaxed); }
  std::uint64_t GetPreUpdates() const { return m_PreUpdates.load(std::memory_order_relaxed); }
  std::uint64_t GetPostUpdates() const { return m_PostUpdates.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> m_PreUpdates{0};
  std::atomic<std::uint64_t> m_PostUpdates{0};
};

}  // namespace Anim
