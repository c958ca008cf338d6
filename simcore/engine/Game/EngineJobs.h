#pragma once
// The two engine-wide jobs the engine start-up registers on the job manager, the mesh
// pre-render job and the audio job, and the mesh pre-render batch size. Their ids are what
// the frame's passes run them by.
#include <cstdint>

class CJobManager;

namespace enginejobs {

// Registration numbers of both jobs (their meaning belongs to the job manager).
constexpr std::uint32_t kJobStackSize = 0x20000;
constexpr std::uint32_t kJobMaxJobs = 1024;

// Sets the engine-wide number of mesh elements per pre-render job; 0 is taken as 1.
void SetMeshPrerenderBatchSize(std::uint32_t elements);
// 48 until set.
std::uint32_t GetMeshPrerenderBatchSize();

// Registers the mesh pre-render job, then the audio job, on `jobs`. A second call for the
// same manager keeps the ids it has; false (ids 0, logged) when the manager's job table is
// full.
bool RegisterEngineJobs(CJobManager& jobs);
// Forgets the ids (the job manager's teardown drops its table).
void ResetEngineJobs();
// The jobs' ids; 0 while not registered.
std::uint32_t GetMeshPrerenderJob();
std::uint32_t GetAudioJob();

}  // namespace enginejobs
