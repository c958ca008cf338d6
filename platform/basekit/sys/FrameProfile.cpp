#include "platform/basekit/sys/FrameProfile.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_FpSynchroBegins{0};
std::atomic<std::uint64_t> g_FpSynchroEnds{0};
std::atomic<std::uint64_t> g_FpLogicBegins{0};
std::atomic<std::uint64_t> g_FpLogicEnds{0};
std::atomic<std::uint64_t> g_FpRenderBegins{0};
std::atomic<std::uint64_t> g_FpRenderEnds{0};
std::atomic<std::uint64_t> g_FpGpuReports{0};
std::atomic<std::uint32_t> g_FpGpuWait{0};
std::atomic<std::uint32_t> g_FpGpuTime{0};

}  // namespace

namespace frame_profile {

void begin_synchro() { g_FpSynchroBegins.fetch_add(1, std::memory_order_relaxed); }
void end_synchro() { g_FpSynchroEnds.fetch_add(1, std::memory_order_relaxed); }
void begin_logic() { g_FpLogicBegins.fetch_add(1, std::memory_order_relaxed); }
void end_logic() { g_FpLogicEnds.fetch_add(1, std::memory_order_relaxed); }
void begin_render() { g_FpRenderBegins.fetch_add(1, std::memory_order_relaxed); }
void end_render() { g_FpRenderEnds.fetch_add(1, std::memory_order_relaxed); }

void set_gpu_render_wait_and_time(std::uint32_t waitUs, std::uint32_t timeUs) {
  g_FpGpuWait.store(waitUs, std::memory_order_relaxed);
  g_FpGpuTime.store(timeUs, std::memory_order_relaxed);
  g_FpGpuReports.fetch_add(1, std::memory_order_relaxed);
}

SCounts get_counts() {
  SCounts c;
  c.m_SynchroBegins = g_FpSynchroBegins.load();
  c.m_SynchroEnds = g_FpSynchroEnds.load();
  c.m_LogicBegins = g_FpLogicBegins.load();
  c.m_LogicEnds = g_FpLogicEnds.load();
  c.m_RenderBegins = g_FpRenderBegins.load();
  c.m_RenderEnds = g_FpRenderEnds.load();
  c.m_GpuReports = g_FpGpuReports.load();
  c.m_GpuWaitUs = g_FpGpuWait.load();
  c.m_GpuTimeUs = g_FpGpuTime.load();
  return c;
}

void reset_counts() {
  for (std::atomic<std::uint64_t>* c : {&g_FpSynchroBegins, &g_FpSynchroEnds, &g_FpLogicBegins, &g_FpLogicEnds,
                                        &g_FpRenderBegins, &g_FpRenderEnds, &g_FpGpuReports})
    c->store(0);
  g_FpGpuWait.store(0);
  g_FpGpuTime.store(0);
}

}  // namespace frame_profile
