#include "simcore/engine/Game/EngineJobs.h"

#include <atomic>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Audio/HighLevel/AudioJob.h"
#include "simcore/engine/Scene/CMesh.h"

namespace {

std::atomic<std::uint32_t> g_EngineJobsBatchSize{48};
std::atomic<std::uint32_t> g_EngineJobsMeshPrerender{0};
std::atomic<std::uint32_t> g_EngineJobsAudio{0};
// The manager the ids belong to: a new manager has an empty table, so its jobs register anew.
std::atomic<CJobManager*> g_EngineJobsOwner{nullptr};

}  // namespace

namespace enginejobs {

void SetMeshPrerenderBatchSize(std::uint32_t elements) { g_EngineJobsBatchSize.store(elements ? elements : 1); }
std::uint32_t GetMeshPrerenderBatchSize() { return g_EngineJobsBatchSize.load(); }

bool RegisterEngineJobs(CJobManager& jobs) {
  if (g_EngineJobsOwner.load() == &jobs && g_EngineJobsMeshPrerender.load() && g_EngineJobsAudio.load()) return true;
  const std::uint32_t mesh =
      jobs.RegisterJob(&CMesh::PrerenderMeshElementJob, kJobStackSize, kJobMaxJobs, CJobManager::FJobTarget::ALL);
  const std::uint32_t audio = jobs.RegisterJob(&Audio::AudioJob, kJobStackSize, kJobMaxJobs, CJobManager::FJobTarget::ALL);
  g_EngineJobsMeshPrerender.store(mesh);
  g_EngineJobsAudio.store(audio);
  Audio::AudioJobId().store(audio);
  g_EngineJobsOwner.store(&jobs);
  if (mesh == 0 || audio == 0) {
    SC_LOG_ERROR("Game: the job manager's job table is full; mesh pre-render job {}, audio job {}", mesh, audio);
    return false;
  }
  return true;
}

void ResetEngineJobs() {
  g_EngineJobsMeshPrerender.store(0);
  g_EngineJobsAudio.store(0);
  Audio::AudioJobId().store(0);
  g_EngineJobsOwner.store(nullptr);
}

std::uint32_t GetMeshPrerenderJob() { return g_EngineJobsMeshPrerender.load(); }
std::uint32_t GetAudioJob() { return g_EngineJobsAudio.load(); }

}  // namespace enginejobs
