#pragma once
// frame_profile: the engine frame's phase markers (synchronisation, logic, render) and the
// GPU figures of the last rendered frame. Least form: it keeps counts of each marker and
// the last GPU figures, which is what the frame loop and its tests need until a profiler
// view reads them.
#include <cstdint>

namespace frame_profile {

// Phase markers; calls are counted, never checked for nesting (a begin without an end is
// no error). Any thread.
void begin_synchro();
void end_synchro();
void begin_logic();
void end_logic();
void begin_render();
void end_render();
// The GPU wait and GPU time of the last rendered frame, in microseconds.
void set_gpu_render_wait_and_time(std::uint32_t waitUs, std::uint32_t timeUs);

// Counts since the process started (or the last reset).
struct SCounts {
  std::uint64_t m_SynchroBegins = 0;
  std::uint64_t m_SynchroEnds = 0;
  std::uint64_t m_LogicBegins = 0;
  std::uint64_t m_LogicEnds = 0;
  std::uint64_t m_RenderBegins = 0;
  std::uint64_t m_RenderEnds = 0;
  std::uint64_t m_GpuReports = 0;
  std::uint32_t m_GpuWaitUs = 0;
  std::uint32_t m_GpuTimeUs = 0;
};
SCounts get_counts();
void reset_counts();

}  // namespace frame_profile
