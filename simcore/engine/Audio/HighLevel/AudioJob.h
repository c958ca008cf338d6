#pragma once
// The audio job: the audio event system's work, run as a registered job of the job manager
// under thread-context value 1 (the audio thread's). The engine start-up registers it; the
// frame step's audio pump runs it by its id. The null back end has no pending work, so a
// run only counts itself. Header-only until the audio subsystem gives its folder sources.
#include <atomic>
#include <cstdint>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Audio/HighLevel/EventSystem.h"

namespace Audio {

// Runs of the audio job in this process (nothing runs without an event system).
inline std::atomic<std::uint32_t>& AudioJobRuns() {
  static std::atomic<std::uint32_t> runs{0};
  return runs;
}

// The job function; the data and count are not read.
inline void AudioJob(const CJobManager::CJobParams&) {
  if (!g_pAudioEventSystem) return;
  const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(1);
  AudioJobRuns().fetch_add(1);
  g_ThreadContextManager.SetThreadContext(saved);
}

// The audio job's port; the frame step and the audio pump wait on it.
inline constexpr std::uint32_t kAudioJobPort = 128;

// The job id the pump runs; 0 until the engine start-up registers the job (then nothing
// runs).
inline std::atomic<std::uint32_t>& AudioJobId() {
  static std::atomic<std::uint32_t> id{0};
  return id;
}

// Returns once the audio job started last has finished; nothing without a job manager.
inline void WaitForAudioJobs() {
  if (CJobManager* jobs = CJobManager::Get()) jobs->WaitOnPort(kAudioJobPort, 3);
}

// Starts the audio job for `system` on its port with the asynchronous high-priority target.
// Nothing without an event system, a job manager or a registered job.
inline void RunAudioJobs(EventSystem* system) {
  CJobManager* jobs = CJobManager::Get();
  const std::uint32_t id = AudioJobId().load();
  if (!system || !jobs || id == 0) return;
  jobs->RunJobsInternal(id, system, 1, kAudioJobPort, 3, CJobManager::FJobTarget::DEFAULT_ASYNC_HPU);
}

}  // namespace Audio
