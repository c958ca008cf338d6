#pragma once
// cbs::SComponentBatch and the batched class-wide walk: the objects of a class (and its
// derived classes) in one world, handed to job-manager tasks in batches of n pointers, 12
// batches per submission. Used for parallel per-frame work on many objects.
#include <cstdint>

#include "simcore/engine/CBS/Core/CSystemBase.h"

namespace cbs {

class CComponentBase;
struct SComponentBatch;

// Runs on a worker with the submitting thread's thread context set; the batch and its
// pointers live until the port's next wait returns.
using ComponentBatchFunc = void (*)(const SComponentBatch& batch);

// One batch in job-manager host memory: n x 8 + 40 bytes.
struct SComponentBatch {
  ComponentBatchFunc m_Fn;
  std::uint8_t m_Context[16];  // the caller's context, copied
  std::uint32_t m_Value0;      // two caller values, copied into every batch
  std::uint32_t m_Value1;
  std::uint32_t m_ThreadContext;  // of the submitting thread
  std::uint32_t m_Count;
  // The object pointers follow the header: m_Count used, room for the batch size.
  CComponentBase* const* Objects() const {
    return reinterpret_cast<CComponentBase* const*>(reinterpret_cast<const char*>(this) + sizeof(SComponentBatch));
  }
  CComponentBase** Objects() {
    return reinterpret_cast<CComponentBase**>(reinterpret_cast<char*>(this) + sizeof(SComponentBatch));
  }
};
static_assert(sizeof(SComponentBatch) == 40);

struct SComponentBatchOptions {
  std::uint32_t m_BatchSize = 0;  // 0 means 16
  std::uint32_t m_Port = 0;
  std::uint32_t m_Flags = 0;  // passed to the job manager with priority and target
  std::uint32_t m_Priority = 0;
  std::uint32_t m_Target = 0;
  bool m_Wait = false;  // wait on the port when anything was batched
  bool m_OnlyActive = true;
};

// Batches the allocated (with m_OnlyActive: active) objects of `cls` in `world`, its own
// first, then those of its derived classes depth first; released objects are not skipped.
// Returns the number of objects batched; 0 for a world of 64 or more or a null class.
// Without a job manager the batches run on the calling thread before this returns.
unsigned ForEachComponentOfClassInBatches(WorldIndex world, const CRTTI* cls, ComponentBatchFunc fn,
                                          const void* context16, std::uint32_t value0, std::uint32_t value1,
                                          const SComponentBatchOptions& options);

}  // namespace cbs
